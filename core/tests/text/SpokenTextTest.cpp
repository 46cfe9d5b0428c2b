// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SpokenText.h"

#include <gtest/gtest.h>

namespace {

TEST(SpokenText, isTheStoredWordInSmallLettersAsItsLanguageReadsThem) {
    struct Case {
        const char* stored;
        CodePage page;
        Language language;
        const char* spoken;
    };
    const Case cases[] = {
        {"KITAP           ", CodePage::Cp437, Language::Turkish, "kitap"},
        {"DOG/HOUND       ", CodePage::Cp437, Language::English, "dog, hound"},
        {"\x80\x41Y", CodePage::Cp437, Language::Turkish, "çay"},
        {"I\x9EIK", CodePage::Cp857, Language::Turkish, "ışık"},
        {"\x98STANBUL", CodePage::Cp857, Language::Turkish, "istanbul"},
        {"A\xA6\x41\x42\x45Y", CodePage::Cp857, Language::Turkish, "ağabey"},
        {"ICE", CodePage::Cp857, Language::English, "ice"},
        {"  ", CodePage::Cp437, Language::English, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spokenText(c.stored, c.page, c.language), c.spoken) << c.stored;
    }
}

} // namespace
