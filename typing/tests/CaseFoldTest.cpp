// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordText.h"

#include <gtest/gtest.h>

namespace {

struct FoldPair {
    const char* A;
    const char* B;
    bool Same;
};

// Words as UTF-8; the folding is Common.
const FoldPair FoldPairs[] = {
    {"Word", "wORD", true},
    {"a@b", "a`b", false}, // characters 0x20 apart are letters only from A to Z
    {"ÖLÇÜLER", "ölçüler", true},
    {"×", "÷", false},
    {"STRAßE", "straße", true}, // ß has no capital
    {"ẞ", "ß", true},
    {"ĞŞČŁŽ", "ğşčłž", true},
    {"Ÿ", "ÿ", true},
    {"Ș", "ș", true},
    {"İ", "i", true},
    {"I", "i", true},
    {"ı", "i", false}, // the dotless ı is a letter of its own
    {"ı", "I", false},
    {"ΣΟΦ", "σοφ", true},
    {"ς", "Σ", true}, // final sigma
    {"МИР", "мир", true},
    {"Ё", "ё", true},
    {"ö", "o", false}, // accents are not folded away
    {"ö", "öx", false},
    {"\xC3", "Ö", false}, // a cut sequence is not a letter
    {"Ö", "ö", true},
    {"\xE0\x80\xAF", "/", false},    // nor is an overlong form
    {"\xC4pfel", "\xE4pfel", false}, // bytes that are not UTF-8 stay bytes
    {"\xC4pfel", "\xC4pfel", true},
    {"𝄞", "𝄞", true}, // four-byte characters compare whole
    {"", "", true},
    {"word", "", false},
};

TEST(SameIgnoringCase, foldsTheLettersOfEveryCommonLatinGreekAndCyrillicAlphabet) {
    for (const FoldPair& c : FoldPairs) {
        EXPECT_EQ(SameIgnoringCase(c.A, c.B, Folding::Common), c.Same) << c.A << " / " << c.B;
        EXPECT_EQ(SameIgnoringCase(c.B, c.A, Folding::Common), c.Same) << c.B << " / " << c.A;
    }
}

// Turkish writes two letters where other languages write one: ı with its capital I, and i with
// its capital İ. Typing one for the other is a miss.
TEST(SameIgnoringCase, turkishPairsIWithTheDotlessIAndTheDottedCapitalWithI) {
    const FoldPair cases[] = {
        {"KIZLAR", "kızlar", true}, {"kızlar", "kizlar", false}, {"İKİ", "iki", true},
        {"IKI", "iki", false},      {"ıi", "Iİ", true},          {"ĞÜŞÖÇ", "ğüşöç", true},
    };
    for (const FoldPair& c : cases) {
        EXPECT_EQ(SameIgnoringCase(c.A, c.B, Folding::Turkish), c.Same) << c.A << " / " << c.B;
        EXPECT_EQ(SameIgnoringCase(c.B, c.A, Folding::Turkish), c.Same) << c.B << " / " << c.A;
    }
    EXPECT_FALSE(SameIgnoringCase("Word", "word", Folding::Exact));
}

TEST(GuessAlphabet, theLettersOnlyOneAlphabetHasDecideAndTheMoreFrequentWins) {
    const struct {
        const char* Text;
        Alphabet Expected;
    } cases[] = {
        {"keyboard letters", Alphabet::Latin}, {"ağaç kızlar", Alphabet::Turkish},
        {"İstanbul", Alphabet::Turkish},       {"straße Äpfel", Alphabet::German},
        {"ölçü über", Alphabet::Latin}, // ö, ü and ç are shared
        {"ğ ß ä", Alphabet::German},           {"ğ ş ß", Alphabet::Turkish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessAlphabet(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(FoldingOf(Alphabet::Turkish), Folding::Turkish);
    EXPECT_EQ(FoldingOf(Alphabet::German), Folding::Common);
}

} // namespace
