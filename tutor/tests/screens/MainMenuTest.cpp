// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "TutorSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
                 A vocabulary drill - see man VOCARINP for details
                 Help and feedback: see man VOCARINP

Special Key assignments: See bottom of screen.

Choose lesson number(s) -separated by commas&dashes- to begin:

3             12            7             1










Other commands:

Add words Edit words Random Search Help   Quit   Vocab review Progress1,3


1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_FOREGROUNDS(session.terminal, R"(
333333333333333333333333333333333333333
333333333333333333333333333333333333333333333333333333333333333333
3333333333333333333333333333333333333333333333333333

3333333333333333333333333333333333333333333333

99999999999999999999999999999999999999999999999999999999999999

4444444444444444444444444444444444444444444










333333333333333

vbbbbbbbbbvbbbbbbbbbbvbbbbbbvbbbbbbvbbbbbbvbbbbbbvbbbbbbbbbbbbvbbbbbbbbbb


30000003300000033000000330000003300000033333333333333333333333333333333333)");
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(22, 74));
    EXPECT_EQ(session.tutor.selection, "1,3");
    EXPECT_EQ(session.tutor.seenLessons, R"(\3 \\12\\7 \\1 \)");
    EXPECT_EQ(session.tutor.listedLessons, (std::vector<int>{1, 3, 7, 12}));
}

// A learner's first start: no dictionary yet. The empty lesson area says how to begin.
TEST(TitleScreen, startsOnAMissingDictionaryWithAWordOnHowToBeginAndQuitsOnALowerCaseQ) {
    TutorSession session(std::nullopt);
    session.tutor.starterDirectory = "/opt/tutor/share/vocarinp";
    session.type("q");
    EXPECT_EQ(session.runToEnd(), 0);

    EXPECT_TRUE(session.fileExists());
    EXPECT_EQ(session.fileBytes(), "");
    EXPECT_TRUE(session.tutor.listedLessons.empty());
    // The farewell on row 24 scrolls the title screen up one row.
    EXPECT_SCREEN(session.terminal, R"(
                 A vocabulary drill - see man VOCARINP for details
                 Help and feedback: see man VOCARINP

Special Key assignments: See bottom of screen.

Choose lesson number(s) -separated by commas&dashes- to begin:

No lessons yet. To begin, press A and type a lesson number, then word pairs.

Or quit and copy the starter dictionary in place of this empty one:
  /opt/tutor/share/vocarinp/VOCARIN.DAT







Other commands:

Add words Edit words Random Search Help   Quit   Vocab review ProgressQ

Hope you had fun!

1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.foregroundAt(8, 1), 4);
    EXPECT_EQ(session.terminal.foregroundAt(23, 1), 11);
    EXPECT_EQ(session.terminal.foregroundAt(21, 71), 11);
}

// A window of 24 rows has no soft-key line to point at, so row 5 tells the keys itself.
TEST(TitleScreen, namesTheSoftKeysOnRowFiveInAWindowOf24Rows) {
    TutorSession session(SCATTERED_LESSONS, 24);
    session.runUntilKeysRunOut();

    EXPECT_SCREEN(session.terminal, R"(
                   Lingomar Version 2.0
                 A vocabulary drill - see man VOCARINP for details
                 Help and feedback: see man VOCARINP

Special Key assignments: F1 Ö  F2 Ü  F3 Å  F4 Ç  F5 $

Choose lesson number(s) -separated by commas&dashes- to begin:

3             12            7             1










Other commands:

Add words Edit words Random Search Help   Quit   Vocab review Progress)");
    EXPECT_EQ(session.terminal.foregroundAt(5, 1), 3);
}

// Under 857 F1..F6 give the Turkish capitals a keyboard without a Turkish layout lacks; under
// 437 F1..F5 keep their own characters. The line at the bottom, row 5 of a 24-row window and
// the bytes the keys type all say the same.
TEST(SoftKeys, typeTheCapitalsOfTheirCodePageWhereverTheyAreShown) {
    const struct {
        CodePage page;
        const char* softKeyLine;
        const char* rowFive; // at 24 rows
        std::string typed;   // F1..F6 pressed as a Turkish word, as stored
    } cases[] = {
        {CodePage::Cp437,
         "1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10",
         "Special Key assignments: F1 Ö  F2 Ü  F3 Å  F4 Ç  F5 $", "\x99\x9A\x8F\x80$"},
        {CodePage::Cp857,
         "1Ö      2Ü      3Ş      4Ç      5Ğ      6İ      7       8       9       10",
         "Special Key assignments: F1 Ö  F2 Ü  F3 Ş  F4 Ç  F5 Ğ  F6 İ", "\x99\x9A\x9E\x80\xA6\x98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowFive);
        TutorSession shown(std::nullopt);
        shown.console.setCodePage(c.page);
        shown.runUntilKeysRunOut();
        EXPECT_EQ(shown.terminal.screenText().substr(shown.terminal.screenText().rfind('\n') + 1),
                  c.softKeyLine);

        TutorSession narrow(std::nullopt, 24);
        narrow.console.setCodePage(c.page);
        narrow.type("a1\r");
        for (SpecialKey key : {SpecialKey::F1, SpecialKey::F2, SpecialKey::F3, SpecialKey::F4,
                               SpecialKey::F5, SpecialKey::F6}) {
            narrow.terminal.press(key);
        }
        narrow.type("\rx\r\r");
        narrow.runUntilKeysRunOut();
        EXPECT_EQ(
            narrow.terminal.screenText().substr(0, narrow.terminal.screenText().find("\n\nChoose")),
            std::string(R"(                   Lingomar Version 2.0
                 A vocabulary drill - see man VOCARINP for details
                 Help and feedback: see man VOCARINP

)") + c.rowFive);
        EXPECT_EQ(narrow.fileBytes(), record("1", c.typed, "X"));
    }
}

// With the Turkish code page the starter dictionary to copy is the one in Turkish spelling;
// an empty dictionary has nothing for R to pick, so R only brings the title screen back.
TEST(TitleScreen, pointsTheTurkishCodePageToItsOwnStarterDictionary) {
    TutorSession session(DELETED_RECORD);
    session.console.setCodePage(CodePage::Cp857);
    session.tutor.starterDirectory = "/opt/tutor/share/vocarinp";
    session.type("r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(12).substr(0, 43),
              "  /opt/tutor/share/vocarinp/VOCARIN857.DAT ");
    EXPECT_EQ(session.terminal.rowText(22).substr(70, 1), " "); // the R was echoed, then rebuilt
}

std::string oneRecordPerLesson(const std::vector<int>& lessons) {
    std::string dictionary;
    for (int lesson : lessons) {
        dictionary += record(std::to_string(lesson), "W", "W");
    }
    return dictionary;
}

std::vector<int> lessonsFrom(int first, int last, int step = 1) {
    std::vector<int> lessons;
    for (int lesson = first; step > 0 ? lesson <= last : lesson >= last; lesson += step) {
        lessons.push_back(lesson);
    }
    return lessons;
}

// Rows 9 to 19 hold 55 lesson fields. Beyond that the list turns into ranges of consecutive
// numbers in ascending order, so it never runs into "Other commands:" on row 20.
TEST(TitleScreen, listsManyLessonsAsRangesAboveTheCommandLine) {
    std::vector<int> gaps = lessonsFrom(99, 1, -1); // all 99, last one first
    gaps.erase(std::remove_if(gaps.begin(), gaps.end(),
                              [](int lesson) { return lesson == 41 || lesson == 98; }),
               gaps.end());
    std::vector<int> fiftySix = lessonsFrom(1, 55);
    fiftySix.push_back(57);
    const struct {
        std::vector<int> lessons;
        const char* list; // rows 9 to 19, trimmed, each ending in '|'
    } cases[] = {
        {lessonsFrom(1, 99), "1-99|"},
        {gaps, "1-40          42-97         99|"},
        {fiftySix, "1-55          57|"},
        // 55 fields still fit one by one; the last stands on row 19.
        {lessonsFrom(1, 55), "1             2             3             4             5|"
                             "6             7             8             9             10|"
                             "11            12            13            14            15|"
                             "16            17            18            19            20|"
                             "21            22            23            24            25|"
                             "26            27            28            29            30|"
                             "31            32            33            34            35|"
                             "36            37            38            39            40|"
                             "41            42            43            44            45|"
                             "46            47            48            49            50|"
                             "51            52            53            54            55|"},
    };
    for (const auto& c : cases) {
        TutorSession session(oneRecordPerLesson(c.lessons));
        session.runUntilKeysRunOut();
        std::string list;
        for (int row = 9; row <= 19; ++row) {
            std::string text = session.terminal.rowText(row);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) {
                list += text + "|";
            }
        }
        EXPECT_EQ(list, c.list) << c.lessons.size() << " lessons";
        EXPECT_EQ(session.terminal.rowText(20).substr(0, 16), "Other commands: ");
        EXPECT_TRUE(session.terminal.rowText(22).starts_with(
            "Add words Edit words Random Search Help   Quit   Vocab review Progress "));
        EXPECT_EQ(session.terminal.cursor(), std::make_pair(22, 71));
    }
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

TEST(MainMenu, randomPicksOneOfTheListedLessons) {
    TutorSession session(SCATTERED_LESSONS);
    session.type("r");
    session.draw({0.5, 0.0, 0.0}); // the third of lessons 1, 3, 7 and 12; then the first question
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.tutor.selection, "7");
    ASSERT_EQ(session.tutor.wordCount(), 1);
    EXPECT_EQ(session.tutor.drillWords[0].turkish, "D               ");
}

// With lessons 1-12 and 15, a draw that once fell into the gap (13 or 14) and silently
// brought the title screen back now starts a drill on a lesson that has words.
TEST(MainMenu, randomNeverPicksALessonInAGap) {
    std::string dictionary;
    for (int lesson : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15}) {
        dictionary += record(std::to_string(lesson), "T" + std::to_string(lesson), "E");
    }
    for (double fraction : {0.8, 0.86, 0.9, 0.93, 0.99}) {
        TutorSession session(dictionary);
        session.type("r");
        session.draw({fraction, 0.0, 0.0});
        session.runUntilKeysRunOut();
        ASSERT_EQ(session.tutor.wordCount(), 1) << "fraction " << fraction;
        EXPECT_EQ(session.tutor.drillWords[0].turkish,
                  "T" + session.tutor.selection +
                      std::string(15 - session.tutor.selection.size(), ' '));
    }
}

TEST(MainMenu, rebuildsTheTitleScreenFromTheFileAfterAnActivity) {
    TutorSession session(record("1", "A", "X"));
    session.type("a2\rb\ry\r\r");
    session.runUntilKeysRunOut();
    EXPECT_TRUE(session.terminal.rowText(9).starts_with("1             2 "));
}

} // namespace

namespace {

// A sync tool's conflict copy of the dictionary is named above the commands, with the whole
// command that merges it, and nothing is merged without the learner.
TEST(TitleScreen, namesASyncToolsConflictCopyOfTheDictionaryWithTheCommandThatMergesIt) {
    TutorSession session(record("1", "EV", "HOUSE"));
    const std::string copy = "VOCARIN (conflicted copy 2027-01-05 020000).DAT";
    writeFile(session.dir / copy, record("1", "SU", "WATER"));
    session.runUntilKeysRunOut();
    std::string shown;
    for (int row = 16; row <= 19; ++row) {
        shown += session.terminal.rowText(row);
    }
    const std::string path = session.dir.string();
    EXPECT_NE(shown.find("A sync tool left " + path.substr(0, 20)), std::string::npos) << shown;
    EXPECT_NE(shown.find("VOCARINP --merge"), std::string::npos) << shown;
    EXPECT_EQ(session.terminal.rowText(20).substr(0, 15), "Other commands:");
    EXPECT_EQ(fileBytes(session.dir / copy), record("1", "SU", "WATER"));
    EXPECT_EQ(session.fileBytes(), record("1", "EV", "HOUSE"));
}

} // namespace
