#include "ScreenAssert.h"
#include "TutorSession.h"

#include <gtest/gtest.h>

namespace {

const std::string SCATTERED_LESSONS = record("3", "A", "X") + record("12", "B", "Y") +
                                      record("3", "C", "Z") + DELETED_RECORD +
                                      record("7", "D", "W") + record("1", "E", "V");

TEST(TitleScreen, listsEachLessonOnceInOrderOfFirstAppearanceUnderTheHeading) {
    TutorSession session(SCATTERED_LESSONS);
    session.type("1,3"); // echoed after the command line
    session.runUntilKeysRunOut();

    EXPECT_SCREEN(session.terminal, R"(
                   Lingomar Version 2.0
                 A vocabulary drill - see README.md for details
                 Help and feedback: see README.md

Special Key assignments: See bottom of screen.

Choose lesson number(s) -separated by commas&dashes- to begin:

3             12            7             1










Other commands:

Add words Edit words Random Search Help   Quit   1,3


1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_FOREGROUNDS(session.terminal, R"(
333333333333333333333333333333333333333
333333333333333333333333333333333333333333333333333333333333333
3333333333333333333333333333333333333333333333333

3333333333333333333333333333333333333333333333

99999999999999999999999999999999999999999999999999999999999999

4444444444444444444444444444444444444444444










333333333333333

vbbbbbbbbbvbbbbbbbbbbvbbbbbbvbbbbbbvbbbbbbvbbbbbbbbb


30000003300000033000000330000003300000033333333333333333333333333333333333)");
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(22, 53));
    EXPECT_EQ(session.tutor.selection, "1,3");
    EXPECT_EQ(session.tutor.seenLessons, R"(\3 \\12\\7 \\1 \)");
    EXPECT_EQ(session.tutor.lowestLesson, 1);
    EXPECT_EQ(session.tutor.highestLesson, 12);
}

TEST(TitleScreen, startsOnAMissingDictionaryWithNoLessonsAndQuitsOnALowerCaseQ) {
    TutorSession session(std::nullopt);
    session.type("q");
    EXPECT_EQ(session.runToEnd(), 0);

    EXPECT_TRUE(session.fileExists());
    EXPECT_EQ(session.fileBytes(), "");
    EXPECT_EQ(session.tutor.lowestLesson, 9999);
    EXPECT_EQ(session.tutor.highestLesson, 0);
    // The farewell on row 24 scrolls the title screen up one row.
    EXPECT_SCREEN(session.terminal, R"(
                 A vocabulary drill - see README.md for details
                 Help and feedback: see README.md

Special Key assignments: See bottom of screen.

Choose lesson number(s) -separated by commas&dashes- to begin:












Other commands:

Add words Edit words Random Search Help   Quit   Q

Hope you had fun!

1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.foregroundAt(23, 1), 11);
    EXPECT_EQ(session.terminal.foregroundAt(21, 50), 11);
}

// What the keys typed at the title screen lead to: a drill on the lessons listed, the help
// page, or (when nothing matches) the title screen again.
TEST(MainMenu, startsTheDrillOrTheHelpPageAsTheSelectionSays) {
    const std::string dictionary =
        record("1", "T1", "E1") + record("2", "T2", "E2") + record("3", "T3", "E3") +
        DELETED_RECORD + record("4", "T4", "E4") + record("5", "T5", "E5") +
        record("7", "T7", "E7") + record("8", "T8", "E8") + record("12", "T12", "E12") +
        record("0", "T0", "E0"); // lesson 0 is never written by the tutor, but may be read
    const char* HELP = "help";
    const char* TITLE = "title";
    const struct {
        const char* keys;
        const char* outcome; // HELP, TITLE or the lessons loaded, in file order
    } cases[] = {
        {"5\r", "5 "},
        {"1,3-5\r", "1 3 4 5 "},
        {"5-3\r", "3 4 5 "},
        {"2-4,7-8\r", "2 3 4 7 8 "},
        {"1-3-5\r", "1 2 3 4 5 "},
        {"-5\r", "1 2 3 4 5 0 "}, // a leading minus starts a drill from lesson 0
        {"5-\r", "1 2 3 4 5 0 "},
        {"1--3\r", "1 2 3 0 "},
        {"12,,3\r", "3 12"}, // the empty item leaves the deleted record out
        {"5,\r", "5 "},
        {"007-8\r", "7 8 "},
        {"1-32767\r", "1 2 3 4 5 7 8 12"},
        {"3h", "3 "},     // H is help only while no lesson number is typed
        {"3 ", "3 "},     // SPACE starts the drill like Enter
        {"007\r", TITLE}, // typed zeros stay, and no lesson field reads 007
        {"99\r", TITLE},
        {"\r", HELP},
        {"h", HELP},
        {",5\r", HELP},
        {"-\r", HELP},
        {"0-5\r", HELP},
        {"\xC3\x96", HELP}, // Ö, as F1 types it, ends the typing like Enter
        {"12a0\r\r", HELP}, // the 12 typed before Add words is forgotten
    };
    for (const auto& c : cases) {
        TutorSession session(dictionary);
        session.type(c.keys);
        if (c.outcome != HELP && c.outcome != TITLE) {
            session.draw({0.0, 0.0}); // the first question's direction and word
        }
        session.runUntilKeysRunOut();

        std::string outcome;
        if (session.terminal.screenText().find("User-Supported Software") != std::string::npos) {
            outcome = HELP;
        } else if (session.terminal.rowText(1).starts_with("                   Lingomar")) {
            outcome = TITLE;
        }
        for (const DrillWord& word : session.tutor.drillWords) {
            outcome += word.lesson;
        }
        EXPECT_EQ(outcome, c.outcome) << "keys " << c.keys;
    }
}

TEST(MainMenu, randomPicksALessonBetweenTheLowestAndHighest) {
    TutorSession session(SCATTERED_LESSONS);
    session.type("r");
    session.draw({0.5, 0.0, 0.0}); // 1 + floor(0.5 * 12) = lesson 7; then the first question
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.tutor.selection, "7");
    ASSERT_EQ(session.tutor.wordCount(), 1);
    EXPECT_EQ(session.tutor.drillWords[0].turkish, "D               ");
}

TEST(MainMenu, rebuildsTheTitleScreenFromTheFileAfterAnActivity) {
    TutorSession session(record("1", "A", "X"));
    session.type("a2\rb\ry\r\r");
    session.runUntilKeysRunOut();
    EXPECT_TRUE(session.terminal.rowText(9).starts_with("1             2 "));
}

} // namespace
