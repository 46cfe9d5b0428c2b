// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pairs a dictionary holds, for the import's duplicate check. Words are compared in the
// form answers compare them (matchingForm), so that AİLE and AILE are one pair, while each pair
// keeps the bytes it was given, to be stored. In code page 857 a pair written without the marks
// of the Turkish letters (KARDES, as 437 folds it) is also the pair written with them (KARDEŞ)
// when that one came first, so that a folded list adds nothing beside the Turkish spelling.
#include "text/CodePage.h"
#include "text/PairKey.h"
#include "text/Text.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

class PairIndex {
public:
    // A word as its blank-padded record field, whether read from a record or from a table.
    using Field = std::span<const char, 16>;

    explicit PairIndex(CodePage page);

    // lesson 1..99. True when the pair was not there yet.
    bool insert(int lesson, Field turkish, Field english);
    bool contains(int lesson, Field turkish, Field english) const;
    std::size_t size() const { return pairs_.size(); }
    // Room for this many pairs without growing, when their number is known beforehand.
    void reserve(std::size_t pairs);

    // The pair inserted n-th, from 0: the pairs an import adds are read back from here.
    int lessonAt(std::size_t n) const { return pairs_[n][0]; }
    std::string_view turkishAt(std::size_t n) const { return {pairs_[n].data() + 1, 16}; }
    std::string_view englishAt(std::size_t n) const { return {pairs_[n].data() + 17, 16}; }

private:
    // The lesson's value, then both fields.
    using Key = PairKey;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string_view>{}({key.data(), key.size()});
        }
    };
    Key keyOf(int lesson, Field turkish, Field english) const;
    Key foldedKeyOf(int lesson, Field turkish, Field english) const;

    static Key withoutMarks(const Key& folded);

    const ByteMap* fold_;                     // the code page's matching form
    bool marks_;                              // code page 857: its letters have marks to leave out
    std::vector<Key> pairs_;                  // as given, in the order inserted
    std::unordered_set<Key, KeyHash> folded_; // each pair in matching form
    std::unordered_set<Key, KeyHash> unmarked_; // each pair's matching form without the marks
};
