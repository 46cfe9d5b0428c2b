// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The spaced review and the progress table, and the drill's questions kept as reviews.
#include "ScreenAssert.h"
#include "TutorSession.h"
#include "review/ReviewLog.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string TWO_PAIRS = record("1", "EV", "HOUSE") + record("1", "SU", "WATER");

std::vector<ReviewEntry> keptReviews(const TutorSession& session) {
    ReviewLog log(session.reviewLog().string());
    log.load();
    return log.entries();
}

struct Kept {
    std::uint16_t record;
    Direction direction;
    Grade grade;
    friend bool operator==(const Kept&, const Kept&) = default;
};

std::vector<Kept> kept(const TutorSession& session) {
    std::vector<Kept> reviews;
    for (const ReviewEntry& entry : keptReviews(session)) {
        reviews.push_back({entry.record, entry.direction, entry.grade});
        EXPECT_EQ(entry.time, session.day.now);
    }
    return reviews;
}

void PrintTo(const Kept& k, std::ostream* out) {
    *out << k.record << '/' << static_cast<int>(k.direction) << '/' << static_cast<int>(k.grade);
}

TEST(Review, asksTheNewCardsInTheDrillsPlacesWithTheDirectionOnTheFirstRow) {
    TutorSession session(TWO_PAIRS);
    session.type("v");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(
What does this word mean in English?  ( from lesson 1  )          4 to go








                        EV














1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.foregroundAt(1, 1), 9);
    EXPECT_EQ(session.terminal.foregroundAt(10, 25), 5);
}

TEST(Review, keepsEachAnswerAtOnceAndShowsWhatWasTypedBesideTheRevealedWord) {
    TutorSession session(TWO_PAIRS);
    session.type("vhouse\r");     // right at once: Good
    session.type("ew\reb\rex\r"); // HOUSE shown: three wrong answers reveal it
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(
What does this word mean in Turkish?  ( from lesson 1  )          3 to go








                        HOUSE
                          is
                        EV                  (you typed ex)











The word was:
1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Good},
                                                {1, Direction::EnglishShown, Grade::Again}}));
}

TEST(Review, escStopsItAndTheSummaryCountsTheCardsReviewed) {
    TutorSession session(TWO_PAIRS);
    session.type("vhouse\r\r "); // Good, then an empty answer: revealed, Again
    session.terminal.press(SpecialKey::Escape);
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(







                        Review finished

                        Cards reviewed:            2
                        Right at the first answer: 1
                        Due tomorrow:              1

                        Press a key to go on










1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(kept(session).size(), 2u);
}

TEST(Review, aMissedCardIsAskedAgainBeforeTheReviewEndsByItself) {
    TutorSession session(record("1", "EV", "HOUSE"));
    session.tutor.reviewSettings.newPerDay = 1;
    session.type("v\r ");    // revealed: Again, and queued once more
    session.type("house\r"); // the same card again, right this time: the review ends
    session.type("  ");      // the first ends the pause and is forgotten by the summary
    session.type("v");       // nothing new is left for today, and nothing is due
    session.runUntilKeysRunOut();
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Again},
                                                {1, Direction::TurkishShown, Grade::Good}}));
    EXPECT_EQ(session.terminal.rowText(10).substr(24, 28), "Cards reviewed:            0");
    EXPECT_EQ(session.terminal.rowText(12).substr(24, 28), "Due tomorrow:              1");
}

TEST(Review, aWordRightButForTheMarksOfTurkishLettersIsAlmostAndCountsAsHard) {
    TutorSession session(record("1", "G\x9AL", "ROSE"));
    session.console.setCodePage(CodePage::Cp857);
    session.type("vrose\rgul\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(24).substr(0, 23), "Almost! Mind the marks:");
    EXPECT_EQ(session.terminal.rowText(12).substr(24, 20), "G\x9AL                 ");
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Good},
                                                {1, Direction::EnglishShown, Grade::Hard}}));
}

// The screen's rows, each without its trailing blanks, one a line.
std::string screenRows(const MemoryTerminal& terminal) {
    std::string rows;
    for (int row = 1; row <= 25; ++row) {
        const std::string text = terminal.rowText(row);
        rows += text.substr(0, text.find_last_not_of(' ') + 1) + '\n';
    }
    return rows;
}

TEST(Review, aDamagedLogIsSetAsideWithOneMessageAndTheReviewGoesOn) {
    TutorSession session(TWO_PAIRS);
    writeFile(session.reviewLog(), "this is not a review log at all");
    session.type("v");
    session.runUntilKeysRunOut();
    const std::string log = session.reviewLog().string();
    EXPECT_EQ(session.terminal.rowText(10).substr(0, 11), "Review log ");
    const std::string told = screenRows(session.terminal);
    EXPECT_NE(told.find("damaged;"), std::string::npos) << told;
    EXPECT_NE(told.find("--merge-reviews"), std::string::npos) << told;
    EXPECT_EQ(::fileBytes(log + ".damaged"), "this is not a review log at all");
    session.type("vhouse\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(kept(session).size(), 1u) << "a fresh log, without a second message";
}

TEST(Review, aLogThatCannotBeReadIsReportedAndTheDictionaryIsLeftAlone) {
    TutorSession session(TWO_PAIRS);
    std::filesystem::create_directory(session.reviewLog()); // neither readable nor writable
    session.type("v");
    session.runUntilKeysRunOut();
    EXPECT_TRUE(session.terminal.rowText(10).starts_with("Reviews cannot be kept in "));
    EXPECT_NE(screenRows(session.terminal).find("remove it or move it away"), std::string::npos);
    EXPECT_EQ(session.fileBytes(), TWO_PAIRS);
}

// Each question of one drill block with a single word: the direction drawn, then the word.
void scriptSixRevealedQuestions(TutorSession& session) {
    session.type("1\r");
    for (int question = 0; question < 6; ++question) {
        session.draw({0.0, 0.0});
        session.type("\r "); // empty: revealed, then a key
    }
    session.type("n");
}

TEST(DrillReviews, everyQuestionOfTheDrillIsKeptAsAReviewOfItsCard) {
    TutorSession session(record("1", "EV", "HOUSE"));
    scriptSixRevealedQuestions(session);
    session.runUntilKeysRunOut();
    EXPECT_EQ(kept(session), std::vector<Kept>(6, Kept{1, Direction::TurkishShown, Grade::Again}));
    EXPECT_TRUE(session.terminal.rowText(23).find("% correct") != std::string::npos);
    EXPECT_EQ(session.terminal.rowText(24), std::string(80, ' '));
}

// A directory where the log should be: the drill says so, naming the file and the remedy, before
// its first question, goes on, and says it again after the score.
TEST(DrillReviews, aDrillWhoseReviewsCannotBeKeptSaysSoBeforeItsFirstQuestionAndAfterTheScore) {
    TutorSession session(record("1", "EV", "HOUSE"));
    std::filesystem::create_directory(session.reviewLog());
    session.type("1\r");
    session.runUntilKeysRunOut();
    const std::string told = "This drill's answers are not kept. Reviews cannot be kept in\n";
    const std::string remedy = "something that is not a file stands in its place: remove it or "
                               "move it away\n";
    const std::string before = screenRows(session.terminal);
    EXPECT_NE(before.find(told), std::string::npos) << before;
    EXPECT_NE(before.find("VOCARIN.DAT.reviews: Path/File access error;"), std::string::npos)
        << before;
    EXPECT_NE(before.find(remedy), std::string::npos) << before;
    EXPECT_EQ(before.find("What does this word mean"), std::string::npos) << "no question yet";

    TutorSession drilled(record("1", "EV", "HOUSE"));
    std::filesystem::create_directory(drilled.reviewLog());
    drilled.type("1\r ");
    for (int question = 0; question < 6; ++question) {
        drilled.draw({0.0, 0.0});
        drilled.type("\r "); // empty: revealed, then a key
    }
    drilled.type("n");
    drilled.runUntilKeysRunOut();
    const std::string after = screenRows(drilled.terminal);
    EXPECT_NE(after.find("Your score after  6  questions is:"), std::string::npos) << after;
    EXPECT_NE(after.find(told), std::string::npos) << after;
    EXPECT_NE(after.find(remedy), std::string::npos) << after;
}

TEST(Progress, listsEachLessonsCardsAndTheReviewsOfTheComingDays) {
    TutorSession session(TWO_PAIRS + record("2", "AY", "MOON") + DELETED_RECORD);
    session.type("vhouse\r\r ");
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
