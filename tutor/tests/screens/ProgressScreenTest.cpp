// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress table: each lesson's cards, what a review asks today and on the coming days.
#include "ReviewScreens.h"
#include "ScreenAssert.h"

#include <gtest/gtest.h>

namespace {

TEST(Progress, listsEachLessonsCardsAndTheReviewsOfTheComingDays) {
    TutorSession session(TWO_PAIRS + record("2", "AY", "MOON") + DELETED_RECORD);
    session.type("vhouse\r");
    session.typeAfterThePause("\r");
    typeLater(session, " ");
    session.terminal.press(SpecialKey::Escape);
    session.type(" p");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(
Progress of the spaced review: cards of each lesson, both directions

                                   due   ---- due on the coming days ----
Lesson      New Learning    Known    today   +1   +2   +3   +4   +5   +6   +7
     1        2        2        0        0    1    1    0    0    0    0    0
     2        2        0        0        0    0    0    0    0    0    0    0















   All        4        2        0        0    1    1    0    0    0    0    0

Known: stable for over 21 days. Press a key to go on
1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
}

// A drill asked both directions of EV yesterday and missed them: both are due today, but the
// progress table counts, and the review asks, one of them; the other waits for tomorrow.
TEST(Progress, countsTheDueCardsAReviewAsksAndShowsTheOtherDirectionApart) {
    TutorSession session(TWO_PAIRS);
    {
        ReviewLog log(session.reviewLog().string());
        log.load();
        const std::uint64_t ev = fingerprintOf(record("1", "EV", "HOUSE"));
        const std::int64_t yesterday = session.day.now - 86400;
        const std::vector<ReviewEntry> drill{
            {yesterday, ev, 1, Direction::TurkishShown, Grade::Again},
            {yesterday, ev, 1, Direction::EnglishShown, Grade::Again}};
        log.append(drill);
    }
    session.type("p");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(5).substr(0, 42),
              "     1        2        2        0        1");
    EXPECT_EQ(session.terminal.rowText(23).substr(0, 60),
              "and 1 due after their pair's other direction, on a later day");
    session.type("v");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(1).substr(65, 8), " 2 to go") << "EV, then SU as new";
    EXPECT_EQ(session.terminal.rowText(10).substr(24, 2), "EV");
}

// Sixteen lessons to a page: a key shows the next page, Esc goes back at once.
TEST(Progress, showsManyLessonsAPageAtATime) {
    std::string twentyLessons;
    for (int lesson = 1; lesson <= 20; ++lesson) {
        twentyLessons += record(std::to_string(lesson), "T", "E");
    }
    TutorSession session(twentyLessons);
    session.type("p");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(20).substr(0, 6), "    16");
    EXPECT_EQ(session.terminal.rowText(22).substr(0, 15), "   All       40");
    EXPECT_EQ(session.terminal.rowText(24).substr(0, 50),
              "More lessons follow: press a key, or Esc to go bac");
    session.type("p ");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(5).substr(0, 6), "    17");
    EXPECT_EQ(session.terminal.rowText(9), std::string(80, ' '));
    EXPECT_EQ(session.terminal.rowText(24).substr(0, 30), "Known: stable for over 21 days");
    session.type("p");
    session.terminal.press(SpecialKey::Escape);
    session.runUntilKeysRunOut();
    EXPECT_NE(session.terminal.rowText(1).find("Lingomar"), std::string::npos);
}

} // namespace
