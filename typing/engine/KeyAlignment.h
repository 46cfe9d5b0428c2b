// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameState.h"
#include "engine/KeyTally.h"
#include "engine/WordText.h"

#include <array>
#include <cstdint>
#include <span>

// A word a submission may have been meant for: the falling word of Slot, and Text, what typing
// it right gives (the word itself, or one of the answers a lesson's word takes), UTF-8.
struct MeantWord {
    int Slot = -1;
    const char* Text = nullptr;
};

// Lines up a submitted word with the falling word it was meant for and counts each letter as
// right, wrong, missing or extra. Works in fixed buffers: it never allocates.
//
// Letters are Unicode characters of the UTF-8 text, folded as the game compares them. Edit distance
// counts a letter typed, left out or swapped for another as one, and two neighbours typed in
// swapped order as one too; the two letters of such a swap are both wrong.
class WordAligner {
public:
    static constexpr int MaxTyped = TypedSize - 1;    // letters of one submission
    static constexpr int MaxMeant = SlotTextSize - 1; // letters of one falling word
    // A longer gap between two keystrokes is a pause, not the pace of the pair.
    static constexpr std::int64_t PairPauseMs = 3000;

    // The slot a submission was meant for: hitSlot when it hit one; otherwise the slot in use
    // nearest in edit distance, the lowest index winning a tie, as the engine searches; -1 when
    // no word falls.
    int MeantSlot(const char* typed, std::span<const WordSlot> slots, int hitSlot, Folding folding);

    // Counts the letters of one submission in tally against the text of the slot it was meant
    // for. typedAt[i] is the monotonic time of the keystroke that gave byte i of typed; hitSlot
    // is the slot it removed, or -1.
    void Record(const char* typed, const std::int64_t* typedAt, std::span<const WordSlot> slots,
                int hitSlot, Folding folding, KeyTally& tally);
    // The same against words given apart from the slots, several for a slot where its word takes
    // several answers: the nearest of them counts, among those of hitSlot when it hit one.
    void Record(const char* typed, const std::int64_t* typedAt, std::span<const MeantWord> words,
                int hitSlot, Folding folding, KeyTally& tally);

private:
    enum class Step : std::uint8_t { Right, Wrong, Missing, Extra };
    struct Op {
        Step Kind;
        std::int16_t TypedIndex; // -1 for a missing letter
        std::int16_t MeantIndex; // -1 for an extra letter
    };

    // Decodes typed into TypedLetters and returns the index in words of the one it was meant
    // for, -1 for none.
    int Nearest(const char* typed, std::span<const MeantWord> words, int hitSlot, Folding folding);
    std::span<const MeantWord> WordsOf(std::span<const WordSlot> slots, int hitSlot);
    // Fills Cost for the typed letters against MeantLetters and returns the distance; gives up
    // early, returning limit, once the distance can no longer be below limit.
    int Distance(int typedCount, int meantCount, int limit);
    int Backtrace(int typedCount, int meantCount);
    void Count(int opCount, const std::int64_t* typedAt, int meantCount, bool hit, KeyTally& tally);

    std::array<char32_t, MaxTyped> TypedLetters{};
    std::array<int, MaxTyped> TypedStarts{};
    int TypedCount = 0;
    std::array<char32_t, MaxMeant> MeantLetters{};
    std::array<std::array<std::uint16_t, MaxMeant + 1>, MaxTyped + 1> Cost{};
    std::array<Op, MaxTyped + MaxMeant> Ops{};
    std::array<int, MaxMeant> RightAt{}; // typed index of each meant letter typed right, or -1
    std::array<MeantWord, SlotCount> SlotWords{};
};
