// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/KeyTally.h"

#include <cstddef>

namespace {

// Finds or adds the counters of letters, pairs and confusions in three fixed hash tables that
// share one search, FindOrAdd. Mix spreads the key over 32 bits, and the low bits of the result
// choose where the search starts. The caller raises the counts itself through the pointer it gets
// back, which stays on the same entry until Clear empties the tables.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t h = (a * 0x9E3779B1u) ^ ((b + 0x7F4A7C15u) * 0x85EBCA77u);
    return h ^ (h >> 15);
}

// Open addressing with linear probing over a table whose size is a power of two. isKey tells the
// key's entry; fill makes a free entry the key's.
template <typename Entry, std::size_t Size, typename IsKey, typename Fill>
Entry* FindOrAdd(std::array<Entry, Size>& table, int& used, std::uint32_t hash, IsKey isKey,
                 Fill fill) {
    static_assert((Size & (Size - 1)) == 0, "a table's size is a power of two");
    for (std::size_t i = hash & (Size - 1);; i = (i + 1) & (Size - 1)) {
        Entry& entry = table[i];
        if (isKey(entry)) {
            return &entry;
        }
        // Entries are never removed singly, so the first free one on the path proves that the key
        // is absent.
        if (!entry.IsFree()) {
            continue;
        }
        // Tested only once the key is known to be new, so keys already counted are still found in
        // a full table. With 256 entries the limit is 256 / 4 * 3 = 192; the 64 left free are what
        // ends the loop above.
        if (used >= static_cast<int>(Size / 4 * 3)) {
            return nullptr;
        }
        ++used;
        fill(entry);
        return &entry;
    }
}

} // namespace

void KeyTally::Clear() {
    LetterTable.fill({});
    PairTable.fill({});
    ConfusionTable.fill({});
    // Reset together with the tables, or FindOrAdd would refuse new keys while entries stand free.
    LetterUsed = PairUsed = ConfusionUsed = 0;
    TypedLetters = RightLetters = RightWordCharacters = 0;
}

LetterCount* KeyTally::Letter(char32_t letter) {
    return FindOrAdd(
        LetterTable, LetterUsed, Mix(letter, 0),
        [letter](const LetterCount& entry) { return entry.Letter == letter; },
        [letter](LetterCount& entry) { entry.Letter = letter; });
}

PairCount* KeyTally::Pair(char32_t first, char32_t second) {
    return FindOrAdd(
        PairTable, PairUsed, Mix(first, second),
        [first, second](const PairCount& entry) {
            return entry.First == first && entry.Second == second;
        },
        [first, second](PairCount& entry) {
            entry.First = first;
            entry.Second = second;
        });
}

Confusion* KeyTally::Confused(char32_t meant, char32_t typed) {
    return FindOrAdd(
        ConfusionTable, ConfusionUsed, Mix(meant, typed),
        [meant, typed](const Confusion& entry) {
            return entry.Meant == meant && entry.Typed == typed;
        },
        [meant, typed](Confusion& entry) {
            entry.Meant = meant;
            entry.Typed = typed;
        });
}
