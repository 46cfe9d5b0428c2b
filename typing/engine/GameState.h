// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/KeyTally.h"

#include <array>
#include <cstdint>

// The whole state of the one game of a run. The engine changes it, painting reads it, and the
// commands flip SoundOn and RespectCase; painting also keeps the four size fields current.

inline constexpr int SlotCount = 30;
inline constexpr int SlotTextSize = 20; // 19 characters and the terminator
inline constexpr int TypedSize = 256;   // 255 characters and the terminator

struct WordSlot {
    std::array<char, SlotTextSize> Text{}; // NUL-terminated; keeps its last word after it falls
    int X = 0;                             // pixels from the left; 0 marks a free slot
    int Y = 0;                             // baseline, pixels from the bottom of the client
    int Pair = -1;                         // the lesson pair it shows; -1 for a word list's word
};

// The meaning of a lesson's word that landed, shown where it landed for a moment, so that the
// player learns what was missed.
inline constexpr int MeaningTextSize = 40;
inline constexpr int MeaningShownMs = 1500;
struct LandedMeaning {
    std::array<char, MeaningTextSize> Text{};
    int X = 0; // 0 while none is shown
    int Y = 0;
    std::int64_t ShownUntilMs = 0; // on the engine's monotonic clock
};

struct GameState {
    int SoundOn = 1;
    int RespectCase = 0;
    int Difficulty = 1400; // tick period chosen by the player, also its menu command id
    int TickPeriod = 1400; // current game timer period, milliseconds
    int MaxOnScreen = 4;
    int OnScreen = 0; // slots in use
    int Missed = 0;
    int RightWords = 0;
    int WordsTyped = 0; // every SPACE or RETURN
    int Started = 0;    // 0 while the game is a demonstration
    int Paused = 0;
    int Hearing = 0; // Hear and type: the falling words show as dots, to be typed as heard
    int GameOver = 0;
    float StartTime = 0; // SecondsOfDay of the first key press
    float EndTime = 0;   // SecondsOfDay of the fifteenth miss: the game's time stops there
    int ClientWidth = 400;
    int ClientHeight = 400;
    int CharHeight = 0;
    int CharWidth = 0;
    std::array<char, TypedSize> Typed{};           // never shown
    std::array<std::int64_t, TypedSize> TypedAt{}; // monotonic time of each byte's keystroke
    KeyTally Keys; // the letters of this game, from its first key to its end
    std::array<WordSlot, SlotCount> Slots{};
    LandedMeaning Landed;
};
