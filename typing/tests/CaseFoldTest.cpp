// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordText.h"

#include <gtest/gtest.h>

namespace {

struct FoldPair {
    const char* A;
    const char* B;
    bool Same;
};

// Words as UTF-8 bytes; the comment names the letters that matter.
const FoldPair FoldPairs[] = {
    {"Word", "wORD", true},
    {"a@b", "a`b", false}, // characters 0x20 apart are letters only from A to Z
    {"\xC3\x96L\xC3\x87\xC3\x9CLER", "\xC3\xB6l\xC3\xA7\xC3\xBCler", true}, // ÖLÇÜLER
    {"\xC3\x97", "\xC3\xB7", false},                                        // × is not ÷
    {"STRA\xC3\x9F\x45", "stra\xC3\x9F\x65", true},                         // ß has no capital
    {"\xE1\xBA\x9E", "\xC3\x9F", true},                                     // ẞ and ß
    {"\xC4\x9E\xC5\x9E\xC4\x8C\xC5\x81\xC5\xBD", "\xC4\x9F\xC5\x9F\xC4\x8D\xC5\x82\xC5\xBE",
     true},                         // ĞŞČŁŽ
    {"\xC5\xB8", "\xC3\xBF", true}, // Ÿ
    {"\xC8\x98", "\xC8\x99", true}, // Ș
    {"\xC4\xB0", "i", true},        // İ
    {"\xC4\xB1", "I", true},        // ı
    {"\xC4\xB1", "\xC4\xB0", true}, // all four forms of the Turkish I are one
    {"\xCE\xA3\xCE\x9F\xCE\xA6", "\xCF\x83\xCE\xBF\xCF\x86", true}, // ΣΟΦ
    {"\xCF\x82", "\xCE\xA3", true},                                 // final sigma
    {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80", true}, // МИР
    {"\xD0\x81", "\xD1\x91", true},                                 // Ё
    {"\xC3\xB6", "o", false},                                       // accents are not folded away
    {"\xC3\xB6", "\xC3\xB6x", false},
    {"\xC3", "\xC3\x96", false}, // a cut sequence is not a letter
    {"\xC3\x96", "\xC3\xB6", true},
    {"\xE0\x80\xAF", "/", false},    // nor is an overlong form
    {"\xC4pfel", "\xE4pfel", false}, // bytes that are not UTF-8 stay bytes
    {"\xC4pfel", "\xC4pfel", true},
    {"\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E", true}, // four-byte characters compare whole
    {"", "", true},
    {"word", "", false},
};

TEST(SameIgnoringCase, foldsTheLettersOfEveryCommonLatinGreekAndCyrillicAlphabet) {
    for (const FoldPair& c : FoldPairs) {
        EXPECT_EQ(SameIgnoringCase(c.A, c.B), c.Same) << c.A << " / " << c.B;
        EXPECT_EQ(SameIgnoringCase(c.B, c.A), c.Same) << c.B << " / " << c.A;
    }
}

} // namespace
