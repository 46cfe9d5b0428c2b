// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/DictionaryContent.h"

#include "StoredFiles.h"
#include "TurkishBytes.h"
#include "text/CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The cases differ in length and in their lesson fields, the two things that tell a dictionary
// from a text here.
TEST(DictionaryContent, toldFromATextByItsRecordsAlone) {
    const std::string twoPairs = record("1", "EV", "HOUSE") + record("12", "KEDI", "CAT");
    // A record is 34 bytes: two for the lesson and sixteen for each word. All spaces is how a
    // deleted one looks.
    const std::string deleted(34, ' ');
    struct Case {
        const char* what;
        std::string bytes;
        bool dictionary;
    };
    // The faulty records follow two good ones, so a check of the first record alone would miss
    // them. The short one makes 68 + 20 = 88 bytes, no multiple of 34; the sentence is 68 bytes,
    // so only its lesson field "th" gives it away.
    const Case cases[] = {
        {"whole records", twoPairs, true},
        {"a deleted record among them", twoPairs + deleted, true},
        {"nothing", "", false},
        {"a record cut short", twoPairs + record("3", "SU", "WATER").substr(0, 20), false},
        {"a lesson field with a letter", twoPairs + record("A", "SU", "WATER"), false},
        {"a lesson field with zero bytes", twoPairs + std::string(34, '\0'), false},
        {"a text of 68 bytes",
         std::string("the quick brown fox jumps over the lazy dog and runs far away ok\n\n\n\n"),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDictionaryContent(c.bytes), c.dictionary) << c.what;
    }
}

TEST(DictionaryContent, theStarterFilesAreDictionariesAndTheSampleWordsAreNot) {
    EXPECT_TRUE(isDictionaryContent(fileBytes(STARTER_DICTIONARY)));
    EXPECT_TRUE(isDictionaryContent(fileBytes(STARTER_DICTIONARY_857)));
    EXPECT_FALSE(isDictionaryContent(fileBytes(SAMPLE_WORD_LIST)));
}

TEST(DictionaryContent, theCodePageIs857OnlyWhenALetterOnly857HasIsThere) {
    // Ç, Ö and Ü have the same bytes in 437 and 857, so they decide nothing and the answer stays
    // 437.
    EXPECT_EQ(codepage::likelyOf(record("1", inBytes("ÇÖÜ"), "X")), CodePage::Cp437)
        << "letters both code pages share";
    EXPECT_EQ(codepage::likelyOf(record("1", "EV", "HOUSE")), CodePage::Cp437);
    // The telling Ş is in the second record, so the whole content has to be searched.
    EXPECT_EQ(
        codepage::likelyOf(record("1", "EV", "HOUSE") + record("2", inBytes("KIŞ"), "WINTER")),
        CodePage::Cp857);
    EXPECT_EQ(codepage::likelyOf(record("1", inBytes("ı"), "X")), CodePage::Cp857);
    EXPECT_EQ(codepage::likelyOf(fileBytes(STARTER_DICTIONARY)), CodePage::Cp437);
    EXPECT_EQ(codepage::likelyOf(fileBytes(STARTER_DICTIONARY_857)), CodePage::Cp857);
}

} // namespace
