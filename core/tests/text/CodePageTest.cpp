// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CodePage857, everyDefinedByteComesBackFromItsGlyph) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t glyph =
            codepage::toUnicode(CodePage::Cp857, static_cast<unsigned char>(byte));
        if (byte == 0xE7 || byte == 0xF2) {
            EXPECT_EQ(glyph, U'\uFFFD') << "byte " << byte << " has no character";
            continue;
        }
        // The glyphs of bytes 20 and 21 (¶ §) are also letters' glyphs, whose bytes win.
        const int expected = byte == 20 ? 0xF4 : byte == 21 ? 0xF5 : byte;
        EXPECT_EQ(codepage::fromUnicode(CodePage::Cp857, glyph), expected) << "byte " << byte;
    }
    EXPECT_FALSE(codepage::fromUnicode(CodePage::Cp857, U'\uFFFD').has_value());
}

TEST(CodePage857, noByteBecomesAControlCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t glyph =
            codepage::toUnicode(CodePage::Cp857, static_cast<unsigned char>(byte));
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "byte " << byte;
    }
}

// The bytes stored files and the soft keys rely on mean the same in both code pages.
TEST(CodePage857, keepsTheBytesItSharesWith437) {
    const std::string shared = "\x80\x87\x99\x94\x9a\x81\x8f\x24 AZaz09\x1b\x07\xb0\xc9\xcd\xbb";
    EXPECT_EQ(codepage::toUtf8(CodePage::Cp857, shared), codepage::toUtf8(CodePage::Cp437, shared));
    EXPECT_EQ(codepage::toUtf8(CodePage::Cp857, "\x99\x9a\x8f\x80\x24"), "ÖÜÅÇ$");
}

TEST(CodePage857, aCharacterWithoutAByteHasNone) {
    for (char32_t c : {U'\u3042', U'₧', U'α', U'\u20AD'}) {
        EXPECT_FALSE(codepage::fromUnicode(CodePage::Cp857, c).has_value()) << static_cast<int>(c);
    }
}

// A code page's number is read and written in one place: the tutor's command line and
// environment, the game's settings and its Lessons dialog all take these.
TEST(CodePageNumbers, nameEachCodePageBothWaysAndNothingElse) {
    for (const NumberedCodePage& numbered : CODE_PAGE_NUMBERS) {
        EXPECT_EQ(codepage::numberOf(numbered.page), numbered.number);
        EXPECT_EQ(codepage::withNumber(numbered.number), numbered.page);
        EXPECT_EQ(codepage::named(std::to_string(numbered.number)), numbered.page);
    }
    EXPECT_EQ(codepage::named("437"), CodePage::Cp437);
    EXPECT_EQ(codepage::named("857"), CodePage::Cp857);
    for (const int number : {0, 850, -437, 4370}) {
        EXPECT_FALSE(codepage::withNumber(number)) << number;
    }
    for (const char* digits : {"", "0", "0437", "437 ", " 857", "+857", "857x", "cp857", "850"}) {
        EXPECT_FALSE(codepage::named(digits)) << '"' << digits << '"';
    }
}

} // namespace
