// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairIndex.h"

#include "text/Text.h"

#include <algorithm>

PairIndex::PairIndex(CodePage page) : fold_(&matchingMap(page)) {
    folded_.max_load_factor(0.5f); // a search then rarely walks past its bucket's first pair
}

PairIndex::Key PairIndex::keyOf(int lesson, Field turkish, Field english) const {
    Key key{};
    key[0] = static_cast<char>(lesson);
    std::copy(turkish.begin(), turkish.end(), key.begin() + 1);
    std::copy(english.begin(), english.end(), key.begin() + 1 + turkish.size());
    return key;
}

PairIndex::Key PairIndex::foldedKeyOf(int lesson, Field turkish, Field english) const {
    const auto fold = [this](char byte) {
        return static_cast<char>((*fold_)[static_cast<unsigned char>(byte)]);
    };
    Key key{};
    key[0] = static_cast<char>(lesson);
    std::transform(turkish.begin(), turkish.end(), key.begin() + 1, fold);
    std::transform(english.begin(), english.end(), key.begin() + 1 + turkish.size(), fold);
    return key;
}

bool PairIndex::insert(int lesson, Field turkish, Field english) {
    if (!folded_.insert(foldedKeyOf(lesson, turkish, english)).second) {
        return false;
    }
    pairs_.push_back(keyOf(lesson, turkish, english));
    return true;
}

bool PairIndex::contains(int lesson, Field turkish, Field english) const {
    return folded_.contains(foldedKeyOf(lesson, turkish, english));
}

void PairIndex::reserve(std::size_t pairs) {
    pairs_.reserve(pairs);
    folded_.reserve(pairs);
}
