// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The spaced review, and the drill's questions kept as reviews.
#include "ReviewScreens.h"
#include "ScreenAssert.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(Review, asksTheNewCardsInTheDrillsPlacesWithTheDirectionOnTheFirstRow) {
    TutorSession session(TWO_PAIRS);
    session.type("v");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(
What does this word mean in English?  ( from lesson 1  )          2 to go








                        EV














1Ö      2Ü      3Å      4Ç      5$      6       7       8       9Hint   10)");
    EXPECT_EQ(session.terminal.foregroundAt(1, 1), 9);
    EXPECT_EQ(session.terminal.foregroundAt(10, 25), 5);
}

TEST(Review, keepsEachAnswerAtOnceAndShowsWhatWasTypedBesideTheRevealedWord) {
    TutorSession session(TWO_PAIRS);
    session.type("vhouse\r");     // right at once: Good
    session.type("ew\reb\rex\r"); // SU: three wrong answers reveal it
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(
What does this word mean in English?  ( from lesson 1  )          1 to go








                        SU
                          is
                        WATER               (you typed ex)











The word was:
1Ö      2Ü      3Å      4Ç      5$      6       7       8       9Hint   10)");
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Good},
                                                {2, Direction::TurkishShown, Grade::Again}}));
}

// An Enter pressed twice after a right answer ends the pause and answers nothing: the next card
// is asked, not revealed and logged as Again.
TEST(Review, anEnterTypedDuringThePauseIsNoAnswerToTheNextCard) {
    TutorSession session(TWO_PAIRS);
    session.type("vhouse\r\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(10).substr(24, 2), "SU");
    EXPECT_EQ(session.terminal.rowText(12), std::string(80, ' '));
    EXPECT_EQ(session.terminal.rowText(24).substr(0, 13), std::string(13, ' '));
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Good}}));
}

TEST(Review, escStopsItAndTheSummaryCountsTheCardsReviewed) {
    TutorSession session(TWO_PAIRS);
    // Good, then an empty answer, revealed (Again): the Enter typed after it leaves the word on
    // the screen (else it would answer MOON), the key pressed once it is seen takes it away.
    session.type("vhouse\r");
    session.typeAfterThePause("\r\r");
    typeLater(session, " ");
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
    session.type("v\r");     // revealed: Again, and queued once more
    typeLater(session, " "); // once the word is seen
    session.type("house\r"); // the same card again, right this time: the review ends
    session.type(" ");       // ends the pause, and is forgotten by the summary
    session.runUntilKeysRunOut();
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Again},
                                                {1, Direction::TurkishShown, Grade::Good}}));
    EXPECT_EQ(session.terminal.rowText(10).substr(24, 28), "Cards reviewed:            1");
    EXPECT_EQ(session.terminal.rowText(12).substr(24, 28), "Due tomorrow:              1");
}

// Nothing due and today's new card used: V says why, and when the next cards come.
TEST(Review, aReviewWithNothingToAskSaysWhyAndWhen) {
    TutorSession session(record("1", "EV", "HOUSE"));
    session.tutor.reviewSettings.newPerDay = 1;
    session.type("vhouse\r  v");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(







         Review

         Nothing is due now.
         1 card never reviewed waits;
         today's allowance of 1 is used (--new-per-day sets it).
         Next due: 1 card in 2 days.

         Press a key to go on









1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(kept(session).size(), 1u);
}

// Both directions missed in yesterday's drill: today's review asks one; then it says the
// other waits for tomorrow.
TEST(Review, aReviewSaysWhenTheOtherDirectionOfAPairWaits) {
    const std::string ev = record("1", "EV", "HOUSE");
    TutorSession session(ev);
    session.tutor.reviewSettings.newPerDay = 0;
    {
        ReviewLog log(session.reviewLog().string());
        log.load();
        const std::int64_t yesterday = session.day.now - 86400;
        const std::vector<ReviewEntry> drill{
            {yesterday, fingerprintOf(ev), 1, Direction::TurkishShown, Grade::Again},
            {yesterday, fingerprintOf(ev), 1, Direction::EnglishShown, Grade::Again}};
        log.append(drill);
    }
    session.type("vhouse\r  v");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(10).substr(9, 20), "Nothing to ask now. ");
    EXPECT_EQ(session.terminal.rowText(11).substr(9, 63),
              "1 card waits for tomorrow: the other direction was asked today.");
    EXPECT_EQ(session.terminal.rowText(12).substr(9, 27), "Next due: 1 card tomorrow. ");
    EXPECT_EQ(keptReviews(session).size(), 3u);
    EXPECT_EQ(keptReviews(session).back().direction, Direction::TurkishShown);
}

// ORANGE is PORTAKAL in one lesson and TURUNCU in another: either is right, and both are shown.
TEST(Review, theWantedWordOfAnotherPairWithTheSameShownWordIsRight) {
    const std::string portakal = record("3", "PORTAKAL", "ORANGE");
    const std::string turuncu = record("4", "TURUNCU", "ORANGE");
    TutorSession session(portakal + turuncu);
    {
        // Both Turkish-shown cards learnt days ago: today the review asks the English ones.
        ReviewLog log(session.reviewLog().string());
        log.load();
        const std::int64_t before = session.day.now - 3 * 86400;
        const std::vector<ReviewEntry> learnt{
            {before, fingerprintOf(portakal), 1, Direction::TurkishShown, Grade::Easy},
            {before, fingerprintOf(turuncu), 2, Direction::TurkishShown, Grade::Easy}};
        log.append(learnt);
    }
    session.tutor.reviewSettings.newPerDay = 1;
    session.type("vturuncu\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(11).substr(24, 28), "Right at the first answer: 1");
    EXPECT_EQ(keptReviews(session).back().grade, Grade::Good);
    EXPECT_EQ(keptReviews(session).back().record, 1);
    EXPECT_EQ(keptReviews(session).back().direction, Direction::EnglishShown);
}

TEST(Review, aWordRightButForTheMarksOfTurkishLettersIsAlmostAndCountsAsHard) {
    TutorSession session(record("1", "G\x9AL", "ROSE"));
    session.console.setCodePage(CodePage::Cp857);
    session.type("vrose\r ");
    session.runUntilKeysRunOut();
    session.day.now += 86400; // the other direction comes a day later
    session.type("vgul\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(24).substr(0, 23), "Almost! Mind the marks:");
    EXPECT_EQ(session.terminal.rowText(12).substr(24, 20), "G\x9AL                 ");
    EXPECT_EQ(keptReviews(session).back().direction, Direction::EnglishShown);
    EXPECT_EQ(keptReviews(session).back().grade, Grade::Hard);
}

// F9 gives the next letter of the answer, as often as asked; an answer helped so is Hard.
TEST(Review, aHintGivesTheNextLetterAndTheAnswerCountsAsHardAtBest) {
    TutorSession session(TWO_PAIRS);
    session.type("vh");
    session.terminal.press(SpecialKey::F9);
    session.terminal.press(SpecialKey::F9);
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(12).substr(24, 4), "HOU ");
    EXPECT_EQ(session.terminal.rowText(25).substr(64, 8), "9Hint   ");
    session.type("vh");
    session.terminal.press(SpecialKey::F9);
    session.type("use\r");
    session.terminal.press(SpecialKey::Escape);
    session.runUntilKeysRunOut();
    EXPECT_EQ(kept(session), (std::vector<Kept>{{1, Direction::TurkishShown, Grade::Hard}}));
    EXPECT_EQ(session.terminal.rowText(11).substr(24, 28), "Right at the first answer: 0");
    EXPECT_EQ(session.terminal.rowText(25).substr(64, 8), "9       ") << "after the review";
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
    EXPECT_NE(told.find("a new log"), std::string::npos) << told;
    EXPECT_EQ(::fileBytes(log + ".damaged"), "this is not a review log at all");
    session.type("vhouse\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(kept(session).size(), 1u) << "a fresh log, without a second message";
}

// A newer version's log is that version's to write: neither the review nor the drill starts, and
// the message names the version that can go on with it.
TEST(Review, aLogOfANewerVersionStopsTheReviewAndTheDrillBeforeTheirFirstQuestion) {
    std::string newer(logHeader().data(), HEADER_SIZE);
    newer[16] = 3;
    for (const char* keys : {"v", "1\r"}) {
        TutorSession session(TWO_PAIRS);
        writeFile(session.reviewLog(), newer);
        session.type(keys);
        session.runUntilKeysRunOut();
        const std::string told = screenRows(session.terminal);
        EXPECT_NE(told.find("written by a newer"), std::string::npos) << keys << told;
        EXPECT_NE(told.find("(log version 3;"), std::string::npos) << keys << told;
        EXPECT_NE(told.find("reads log version 3"), std::string::npos) << keys << told;

        TutorSession after(TWO_PAIRS);
        writeFile(after.reviewLog(), newer);
        after.type(keys);
        typeLater(after, "x");
        after.runUntilKeysRunOut();
        EXPECT_TRUE(after.terminal.rowText(1).starts_with("                   Lingomar"))
            << keys << screenRows(after.terminal);
        EXPECT_EQ(::fileBytes(after.reviewLog()), newer) << keys;
        EXPECT_FALSE(std::filesystem::exists(after.reviewLog().string() + ".damaged")) << keys;
    }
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

} // namespace
