// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SpokenText.h"

#include <gtest/gtest.h>

namespace {

TEST(SpokenText, isTheWordInSmallLettersAsItsLanguageReadsThem) {
    struct Case {
        const char* word;
        bool dotlessCapitalI;
        const char* spoken;
    };
    // A word of blanks alone comes out empty.
    const Case cases[] = {
        {"KITAP           ", false, "kitap"}, // 437 writes i as I
        {"DOG/HOUND", false, "dog, hound"},
        {"ÇAY", false, "çay"},
        {"IŞIK", true, "ışık"},
        {"İSTANBUL", true, "istanbul"},
        {"AĞABEY", true, "ağabey"},
        {"ÖZGÜR", true, "özgür"},
        {"ICE", false, "ice"},
        {"  ", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spokenText(c.word, c.dotlessCapitalI), c.spoken) << c.word;
    }
}

} // namespace
