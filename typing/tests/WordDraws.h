// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/WordSource.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// count words drawn with no word falling; a missing word fails the test.
inline std::vector<std::string> DrawWords(WordSource& source, int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        const char* word = source.NextWord({});
        if (word == nullptr) {
            ADD_FAILURE() << "no word at draw " << i;
            break;
        }
        words.emplace_back(word);
    }
    return words;
}
