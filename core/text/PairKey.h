// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One pair as the duplicate rule of imports, merges and reviews sees it: the lesson's number,
// then both blank-padded words in the form answers compare them, so that AİLE and AILE are one
// pair. matching is the code page's matchingMap, taken once by a caller that makes many keys.
#include "text/Text.h"

#include <algorithm>
#include <array>
#include <span>

using PairKey = std::array<char, 33>;

inline PairKey matchingPairKey(int lesson, std::span<const char, 16> turkish,
                               std::span<const char, 16> english, const ByteMap& matching) {
    const auto fold = [&matching](char byte) {
        return static_cast<char>(matching[static_cast<unsigned char>(byte)]);
    };
    PairKey key{};
    key[0] = static_cast<char>(lesson);
    std::transform(turkish.begin(), turkish.end(), key.begin() + 1, fold);
    std::transform(english.begin(), english.end(), key.begin() + 17, fold);
    return key;
}
