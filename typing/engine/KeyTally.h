// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

// What one game taught about the player's keys, counted letter by letter while the game runs.
// Fixed tables that are filled in place: play never allocates. A letter or pair that finds its
// table full is left uncounted.

struct LetterCount {
    char32_t Letter = 0; // 0 marks a free entry; a typed letter is never NUL
    int Right = 0;       // typed where it was meant
    int Wrong = 0;       // another letter typed in its place
    int Missing = 0;     // left out
    int Extra = 0;       // typed where no letter was meant

    int Meant() const { return Right + Wrong + Missing; }
    bool IsFree() const { return Letter == 0; }
};

// Two letters in a row of a meant word.
struct PairCount {
    char32_t First = 0; // 0 marks a free entry
    char32_t Second = 0;
    int Seen = 0;             // times the pair was meant
    int Missed = 0;           // times either of its letters was not typed right
    int Timed = 0;            // times both were typed right, one keystroke after the other
    std::int64_t TotalMs = 0; // time between those two keystrokes, summed over Timed

    bool IsFree() const { return First == 0; }
};

// A letter meant and the one typed in its place.
struct Confusion {
    char32_t Meant = 0; // 0 marks a free entry
    char32_t Typed = 0;
    int Count = 0;

    bool IsFree() const { return Meant == 0; }
};

class KeyTally {
public:
    static constexpr int LetterCapacity = 256;
    static constexpr int PairCapacity = 2048;
    static constexpr int ConfusionCapacity = 512;

    void Clear();

    // The entry of a letter, pair or confusion, added when missing; nullptr when the table is
    // full (kept at most three quarters full, so a search always ends quickly).
    LetterCount* Letter(char32_t letter);
    PairCount* Pair(char32_t first, char32_t second);
    Confusion* Confused(char32_t meant, char32_t typed);

    // The tables with their free entries among them.
    const std::array<LetterCount, LetterCapacity>& Letters() const { return LetterTable; }
    const std::array<PairCount, PairCapacity>& Pairs() const { return PairTable; }
    const std::array<Confusion, ConfusionCapacity>& Confusions() const { return ConfusionTable; }

    int TypedLetters = 0;        // letters of every submission
    int RightLetters = 0;        // of those, letters typed where they were meant
    int RightWordCharacters = 0; // letters of the words typed right, each with its space

private:
    std::array<LetterCount, LetterCapacity> LetterTable{};
    std::array<PairCount, PairCapacity> PairTable{};
    std::array<Confusion, ConfusionCapacity> ConfusionTable{};
    int LetterUsed = 0;
    int PairUsed = 0;
    int ConfusionUsed = 0;
};
