// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Letters learnt a few at a time, as keybr teaches: a game starts with the letters most frequent
// in the list's words and plays only words made of letters unlocked so far; the next letter
// unlocks when every unlocked one is typed fast and surely enough over the recent games.
#include "engine/KeyStats.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether every letter of word is one of letters.
bool MadeOf(std::u32string_view word, std::span<const char32_t> letters);

// How an unlocked letter stands against the targets, by the coach's statistics.
struct LetterProgress {
    char32_t Letter = 0;
    bool Known = false;  // met often enough to judge
    double MeanMs = 0;   // SureMeanMs
    double Accuracy = 0; // 1 - SureMissRate
    bool Reached = false;
};

struct LearntLetters {
    std::vector<char32_t> Unlocked; // most frequent first
    char32_t Next = 0;              // the one that unlocks next; 0 when none is left
    // The first letters gave too few words, so more were unlocked.
    bool Widened = false;
    std::vector<LetterProgress> Progress; // of each unlocked letter, in the order of Unlocked
};

class LearnLetters {
public:
    static constexpr int FirstLetters = 6;
    static constexpr double TargetMs = 340; // a key, about 35 words per minute
    static constexpr double TargetAccuracy = 0.95;
    // Fewer different words than this (or than half the list) make a poor game: more letters
    // unlock.
    static constexpr int MinimumWords = 12;
    // Letters met fewer times than this are not judged yet.
    static constexpr int MinimumMeant = 10;

    // Every letter of the words, the most frequent first (ties by code point).
    static std::vector<char32_t> ByFrequency(std::span<const std::u32string> words);

    // words: the list's different words, their letters folded as the keys are counted.
    static LearntLetters Unlock(std::span<const std::u32string> words, const KeyStats& stats);
};
