// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameServices.h"
#include "engine/GameState.h"
#include "engine/KeyAlignment.h"
#include "engine/LessonDeck.h"
#include "engine/WordSource.h"

// Drops words into the playfield at each tick, moves them down, matches typed words and keeps
// the score, and counts the player's letters in GameState::Keys. Reaches the platform only
// through GameServices and never allocates.
class GameEngine {
public:
    // Flags of a character message as GameKey reads them.
    static constexpr unsigned KC_CHAR = 0x0001;
    static constexpr unsigned KC_KEYUP = 0x0040;

    GameEngine(GameState& game, WordSource& words, GameServices& services);

    void ResetGame();
    void RestartGame();             // keeps the difficulty, sound and case settings
    void SetDifficulty(int period); // 300, 700 or 1400
    void GameFocus(bool gained);
    void GameTick();
    void GameKey(unsigned flags, unsigned char ch); // flags: low 16 bits of mp1
    int SecondsOfDay();
    // The words fall from the deck's pairs from now on; null goes back to the word source. The
    // words falling are taken away.
    void PlayLessons(LessonDeck* deck);

private:
    void AddWord();
    void Fall();
    void RepaintAfterTick();
    ScreenBox WordBox(const WordSlot& slot) const;
    ScreenBox TextBox(int x, int y, const char* text, std::size_t size) const;
    void ShowMeaning(const WordSlot& slot);
    void Submit();
    // The words a submission may have been meant for: each lesson word's answers.
    std::span<const MeantWord> LessonWords();
    void ApplyLevelRules();
    bool Matches(const WordSlot& slot) const;
    void PairOutcome(const WordSlot& slot, bool typedInTime);
    bool CaseCounts() const;
    // How typed letters meet the falling ones: exactly where case counts, else as the list's
    // alphabet, or the language of a lesson's answers, folds them.
    ::Folding Folding() const;
    void Beep(int frequencyHz, int durationMs);

    GameState& Game;
    WordSource& Words;
    LessonDeck* Lessons = nullptr;
    GameServices& Services;
    WordAligner Aligner;
    std::array<MeantWord, SlotCount * LessonDeck::MaxAnswers> MeantWords{};
    // Where each slot's word was last asked to be painted, empty for none: a tick repaints a
    // word's old and new place, so no trail is left. Whole repaints come first after a reset,
    // since the client may show anything then (the results of the game before).
    std::array<ScreenBox, SlotCount> ShownBoxes{};
    ScreenBox ShownMeaningBox{};
    std::array<ScreenBox, SlotCount + 1> ChangedBoxes{};
    bool RepaintWhole = true;
};
