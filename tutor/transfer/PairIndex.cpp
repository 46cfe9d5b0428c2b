// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairIndex.h"

#include "text/Text.h"

#include <algorithm>
#include <string>

PairIndex::PairIndex(CodePage page) : fold_(&matchingMap(page)), marks_(page == CodePage::Cp857) {
    folded_.max_load_factor(0.5f); // a search then rarely walks past its bucket's first pair
}

PairIndex::Key PairIndex::withoutMarks(const Key& folded) {
    Key key = folded;
    const std::string words = withoutTurkishMarks({folded.data() + 1, folded.size() - 1});
    std::copy(words.begin(), words.end(), key.begin() + 1);
    return key;
}

PairIndex::Key PairIndex::keyOf(int lesson, Field turkish, Field english) const {
    Key key{};
    // A lesson of 1 to 99 fits a char even where char is signed, so lessonAt reads back the same
    // number.
    key[0] = static_cast<char>(lesson);
    std::copy(turkish.begin(), turkish.end(), key.begin() + 1);
    std::copy(english.begin(), english.end(), key.begin() + 1 + turkish.size());
    return key;
}

PairIndex::Key PairIndex::foldedKeyOf(int lesson, Field turkish, Field english) const {
    return matchingPairKey(lesson, turkish, english, *fold_);
}

// The same rule as contains(), with one search of each set: the index of a whole dictionary is
// built by inserting every record.
bool PairIndex::insert(int lesson, Field turkish, Field english) {
    const Key folded = foldedKeyOf(lesson, turkish, english);
    if (marks_) {
        const Key unmarked = withoutMarks(folded);
        if (unmarked == folded && unmarked_.contains(unmarked)) {
            return false;
        }
        if (!folded_.insert(folded).second) {
            return false;
        }
        unmarked_.insert(unmarked);
    } else if (!folded_.insert(folded).second) {
        return false;
    }
    pairs_.push_back(keyOf(lesson, turkish, english));
    return true;
}

bool PairIndex::contains(int lesson, Field turkish, Field english) const {
    const Key folded = foldedKeyOf(lesson, turkish, english);
    if (folded_.contains(folded)) {
        return true;
    }
    if (!marks_) {
        return false;
    }
    // Only a pair without marks is the folded spelling of one with them, not the reverse.
    const Key unmarked = withoutMarks(folded);
    return unmarked == folded && unmarked_.contains(unmarked);
}

void PairIndex::reserve(std::size_t pairs) {
    pairs_.reserve(pairs);
    folded_.reserve(pairs);
    if (marks_) {
        unmarked_.reserve(pairs);
    }
}
