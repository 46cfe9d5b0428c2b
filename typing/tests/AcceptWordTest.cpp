// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordSource.h"
#include "tests/FixtureFiles.h"

#include <array>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

WordSlot Falling(const char* text, int x) {
    WordSlot slot;
    std::strncpy(slot.Text.data(), text, slot.Text.size() - 1);
    slot.X = x;
    slot.Y = 100;
    return slot;
}

struct FilterCase {
    const char* Word;
    bool Accepted;
};

// Words of 5 characters or more draw no random number, so these results do not depend on it.
const FilterCase FilterCases[] = {
    {"", false},
    {"a", false},
    {"an", false},
    {"keyboard", true},
    {"abcdefghijklmnopqrs", true},   // 19 characters: fills a slot exactly
    {"abcdefghijklmnopqrst", false}, // 20 characters: one too many for a slot
    {"abcdefghijklmnopqrstuvwxyzabcdefghijklm", false},
    {"Hello,", false},
    {"world.", false},
    {"(paren", false},
    {"tilde~", false},
    {"back`tick", false},
    {"at@sign", false},
    {"under_score", false},
    {"brace{d", false},
    {"Route66", true}, // digits are word characters
    {"\xC7"
     "ekirdek",
     true}, // bytes from 0x80 up are word characters
    {"bell\x07"
     "char",
     true}, // so are control characters other than white space
};

TEST(AcceptWord, rejectsShortLongAndPunctuatedWords) {
    WordSource source("no-such-file");
    for (const FilterCase& c : FilterCases) {
        EXPECT_EQ(source.AcceptWord(c.Word, {}), c.Accepted) << '"' << c.Word << '"';
    }
}

TEST(AcceptWord, rejectsEveryAsciiPunctuationCharacterAndNothingElse) {
    WordSource source("no-such-file");
    int rejected = 0;
    for (int c = 1; c < 256; ++c) {
        std::string word = "plain" + std::string(1, static_cast<char>(c)) + "word";
        bool punctuation = c > 0x20 && c < 0x7F && !std::isalnum(c);
        EXPECT_EQ(source.AcceptWord(word.c_str(), {}), !punctuation) << "byte " << c;
        rejected += punctuation ? 1 : 0;
    }
    EXPECT_EQ(rejected, 32);
}

// A word of 3 or 4 characters passes only when its one draw is 20000 or more (about 39 % of the
// time); a longer word draws nothing, so the two generators stay in step.
TEST(AcceptWord, letsThreeAndFourLetterWordsPassOnlyOnAHighDraw) {
    WordSource source("no-such-file");
    WordSource twin("no-such-file");
    source.SeedRandom(7);
    twin.SeedRandom(7);
    int passed = 0;
    for (int i = 0; i < 1000; ++i) {
        const char* word = i % 2 == 0 ? "cat" : "word";
        bool accepted = source.AcceptWord(word, {});
        EXPECT_EQ(accepted, twin.RandomNumber() >= 20000) << "call " << i;
        passed += accepted ? 1 : 0;
        EXPECT_TRUE(source.AcceptWord("words", {}));
    }
    EXPECT_EQ(source.RandomNumber(), twin.RandomNumber());
    EXPECT_GT(passed, 330);
    EXPECT_LT(passed, 450);
}

struct DuplicateCase {
    const char* Falling;
    int X;
    const char* Word;
    bool Accepted;
    bool TurkishList = false; // the list's letters are Turkish: I is the capital of ı
};

const DuplicateCase DuplicateCases[] = {
    {"Coffee", 5, "coffee", false},
    {"Coffee", 5, "COFFEE", false},
    {"Coffee", 5, "Coffee", false},
    {"Coffee", 5, "Coffees", true},
    {"Coffee", 0, "coffee", true},             // a free slot's old word is no longer on screen
    {"\xC4pfelbaum", 5, "\xE4pfelbaum", true}, // bytes that are not UTF-8 are not folded
    {"Äpfelbaum", 5, "äpfelbaum", false},      // UTF-8 letters are
    {"KIZLAR", 5, "kizlar", false},            // elsewhere I pairs with i
    {"KIZLAR", 5, "kızlar", true},             // and ı is a letter of its own
    {"KIZLAR", 5, "kızlar", false, true},      // in Turkish I is the capital of ı
    {"KIZLAR", 5, "kizlar", true, true},       // and not of i
    {"İKİZ", 5, "ikiz", false, true},
};

TEST(AcceptWord, rejectsAWordFallingNowRegardlessOfCase) {
    TempDir dir;
    const std::string latin = dir.Write("LATIN.DAT", "monitor coffee\n");
    const std::string turkish = dir.Write("TURKCE.DAT", "ağaç kızlar şeker\n");
    WordSource source;
    for (const DuplicateCase& c : DuplicateCases) {
        ASSERT_TRUE(source.OpenWordSource(c.TurkishList ? turkish : latin));
        std::array<WordSlot, 3> slots{Falling("monitor", 9), Falling("", 0),
                                      Falling(c.Falling, c.X)};
        EXPECT_EQ(source.AcceptWord(c.Word, slots), c.Accepted) << c.Falling << " / " << c.Word;
    }
}

} // namespace
