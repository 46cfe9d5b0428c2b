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
