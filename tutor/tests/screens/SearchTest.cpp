// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "TutorSession.h"

#include <gtest/gtest.h>

namespace {

const std::string WORDS = record("1", "EV", "HOUSE") + record("12", "SEVMEK", "TO LOVE") +
                          record("2", "LEVEL", "LEVEL") + DELETED_RECORD +
                          record("3", "KEDI", "CAT");

TEST(Search, listsEachFieldThatHoldsTheTextOnALineOfItsOwn) {
    TutorSession session(WORDS);
    session.type("sev\r");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(




Enter word to be searched, or blank RETURN to get back.






                        ? ev
Lesson #      Turkish                     English
1             EV                          HOUSE
12            SEVMEK                      TO LOVE
2             LEVEL                       LEVEL
2             LEVEL                       LEVEL
Search complete. Hit any key






1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.foregroundAt(5, 1), 11);
    EXPECT_EQ(session.terminal.foregroundAt(12, 27), 7);
    EXPECT_EQ(session.terminal.foregroundAt(13, 1), 3);
    EXPECT_EQ(session.terminal.foregroundAt(18, 1), 3);
}

TEST(Search, matchesLessonFieldsAndShowsNoHeaderWithoutAHit) {
    const struct {
        const char* keys;
        const char* lines; // rows 13 on, trimmed, each ending in '|'
    } cases[] = {
        {"s1\r", "Lesson #      Turkish                     English|"
                 "1             EV                          HOUSE|"
                 "12            SEVMEK                      TO LOVE|"
                 "Search complete. Hit any key|"},
        {"szz\r", "Search complete. Hit any key|"},
    };
    for (const auto& c : cases) {
        TutorSession session(WORDS);
        session.type(c.keys);
        session.runUntilKeysRunOut();
        std::string lines;
        for (int row = 13; row <= 24; ++row) {
            std::string text = session.terminal.rowText(row);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) {
                lines += text + "|";
            }
        }
        EXPECT_EQ(lines, c.lines) << "keys " << c.keys;
    }
}

// A small national letter finds its capital and the other way round, also in words that an
// earlier version stored in small letters; with 857 every form of I finds every other.
TEST(Search, findsNationalLettersInEitherCaseAndEveryFormOfI) {
    const std::string words = record("1", "\x99RDEK", "DUCK") + // ÖRDEK
                              record("2", "g\x94l", "LAKE") +   // göl, stored small
                              record("3", "K\x98Z", "GIRL") +   // KİZ with a real İ
                              record("4", "K\x8DZ", "GIRL") +   // a ı stored small
                              record("5", "KEDI", "CAT");
    const struct {
        CodePage page;
        const char* keys; // UTF-8 for Ö and ö, which both code pages hold
        const char* lessons;
    } cases[] = {
        {CodePage::Cp437, "s\xC3\xB6\r", "1 2 "}, // ö
        {CodePage::Cp437, "s\xC3\x96\r", "1 2 "}, // Ö
        {CodePage::Cp437, "si\r", "3 4 5 "},      // 0x98 is ÿ in 437 and 0x8D ì: only GIRL, KEDI
        {CodePage::Cp857, "si\r", "3 3 4 4 5 "},  // İ, ı and I: KİZ, KıZ and KEDI, GIRL twice
        {CodePage::Cp857, "s\xC3\xB6\r", "1 2 "}, {CodePage::Cp857, "sx\r", ""}, // no word holds it
    };
    for (const auto& c : cases) {
        TutorSession session(words);
        session.console.setCodePage(c.page);
        session.type(c.keys);
        session.runUntilKeysRunOut();
        std::string lessons;
        for (int row = 14; row <= 24; ++row) {
            const std::string text = session.terminal.rowText(row);
            if (text.starts_with("Search complete") || text.starts_with("  ")) {
                break;
            }
            lessons += text.substr(0, 2);
        }
        EXPECT_EQ(lessons, c.lessons) << "keys " << c.keys;
    }
}

TEST(Search, returnsAtOnceOnAnEmptyText) {
    for (const char* keys : {"s\r", "s   \r"}) { // the line input drops the blanks
        TutorSession session(WORDS);
        session.type(keys);
        session.runUntilKeysRunOut();
        EXPECT_TRUE(session.terminal.rowText(1).starts_with("                   Lingomar"))
            << "keys " << keys;
    }
}

} // namespace
