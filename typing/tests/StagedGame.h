// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shortcuts into the game's state for the window tests: what minutes of play would reach (the
// fourteenth miss, a game's figures, words where a test wants them), set here in one place and
// under names that say which state is staged, never field by field in a test. The engine's own
// tests reach every such state through its operations.
#include "engine/GameState.h"

#include <cstddef>
#include <cstdio>

namespace staged {

// No tick moves a word or adds one: the game paused, as while a dialog is open.
inline void HoldStill(GameState& game) {
    game.Paused = 1;
}

// No word falling.
inline void NoWords(GameState& game) {
    for (WordSlot& slot : game.Slots)
        slot.X = 0;
    game.OnScreen = 0;
}

// text falling in slot at x, its baseline y pixels above the bottom.
inline void Word(GameState& game, int slot, const char* text, int x, int y) {
    WordSlot& word = game.Slots[static_cast<std::size_t>(slot)];
    std::snprintf(word.Text.data(), SlotTextSize, "%s", text);
    if (word.X == 0)
        ++game.OnScreen;
    word.X = x;
    word.Y = y;
}

// Fourteen words missed, and every word falling one step above the bottom: the next tick's
// landing is the fifteenth miss, which ends the game.
inline void LastMissAtNextTick(GameState& game) {
    game.Missed = 14;
    for (WordSlot& slot : game.Slots)
        slot.Y = game.CharHeight;
}

// The figures of a game played so far: the words typed (every SPACE or RETURN) and those right.
inline void Typed(GameState& game, int wordsTyped, int rightWords) {
    game.WordsTyped = wordsTyped;
    game.RightWords = rightWords;
}

// A game that ended at its fifteenth miss, started and ended at these seconds of the day.
inline void Ended(GameState& game, float startTime, float endTime) {
    game.Started = 1;
    game.StartTime = startTime;
    game.Missed = 15;
    game.GameOver = 1;
    game.EndTime = endTime;
}

} // namespace staged
