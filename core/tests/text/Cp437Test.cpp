// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Cp437.h"

#include <gtest/gtest.h>

namespace {

// Checks the mapping between code page 437 bytes and Unicode in both directions, and the UTF-8
// text made from it.
TEST(Cp437, everyByteButZeroComesBackFromItsGlyph) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t glyph = cp437::toUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(cp437::fromUnicode(glyph), byte) << "byte " << byte;
    }
    // Byte 0 shows as a blank, and a blank goes back to byte 32, so the loop has to start at 1.
    EXPECT_EQ(cp437::toUnicode(0), U' ');
    EXPECT_EQ(cp437::fromUnicode(U' '), ' ');
}

TEST(Cp437, noByteBecomesAControlCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t glyph = cp437::toUnicode(static_cast<unsigned char>(byte));
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "byte " << byte;
    }
}

TEST(Cp437, theGlyphsTheTutorRelisOnAreRight) {
    EXPECT_EQ(cp437::toUtf8("\x99\x9a\x8f\x80\x24"), "ÖÜÅÇ$");
    // Escape, bell and carriage return come out as glyphs, so a stored escape sequence is
    // displayed, not obeyed.
    EXPECT_EQ(cp437::toUtf8("\x1b[31m\x07\x0d"), "←[31m•♪");
    EXPECT_EQ(cp437::toUtf8("\xb0\xc9\xcd\xbb\xe1\xfe"), "░╔═╗ß■");
}

TEST(Cp437, charactersOutsideTheCodePageHaveNoByte) {
    for (char32_t c : {U'ş', U'ğ', U'ı', U'İ', U'€', U'\u3042'}) {
        EXPECT_FALSE(cp437::fromUnicode(c).has_value()) << static_cast<int>(c);
    }
    // This works one way only: byte 0xE1 itself reads as ß.
    EXPECT_EQ(cp437::fromUnicode(U'β'), 0xE1) << "a look-alike is taken for its glyph";
}

} // namespace
