// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A sitting of review: grades from what was typed, every answer kept before the next card, and
// missed cards asked again.
#include "review/ReviewSession.h"

#include "ReviewFixture.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Right at the first try is Good, right after one or more wrong tries is Hard, and an answer that
// is not right is Again, whether three tries came before it or none.
TEST(ReviewGrades, comeFromTheAnswersTypedAndNeverGiveEasy) {
    struct Case {
        bool right;
        int wrongBefore;
        Grade grade;
    };
    const Case cases[] = {
        {true, 0, Grade::Good},   {true, 1, Grade::Hard},   {true, 2, Grade::Hard},
        {false, 3, Grade::Again}, {false, 0, Grade::Again}, // an empty answer reveals at once
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gradeForAnswer(c.right, c.wrongBefore), c.grade)
            << c.right << " after " << c.wrongBefore;
    }
}

class Sitting : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    // Declared after scratch because its path comes from there; members are destroyed in reverse
    // order, so the directory goes last.
    ReviewLog log{ReviewLog::besideDictionary(scratch.dictionary())};
    CardDeck deck = deckOf({pair(1, "EV", "HOUSE"), pair(1, "SU", "WATER")});
};

TEST_F(Sitting, eachAnswerIsInTheLogBeforeTheNextCardAndAMissedCardComesBackAtTheEnd) {
    log.load();
    ReviewSession session(deck, log, {0, 1, 2});
    EXPECT_EQ(session.current(), 0);
    // The queue 0, 1, 2 becomes 1, 2, 0 after this Again, so card 0 is current once more after two
    // other answers.
    session.answer(Grade::Again, at(0));
    EXPECT_EQ(log.entries().size(), 1u);
    ReviewLog reread(log.path());
    reread.load();
    EXPECT_EQ(reread.entries().size(), 1u) << "kept on disk at once";
    session.answer(Grade::Good, at(0));
    session.answer(Grade::Hard, at(0));
    EXPECT_EQ(session.current(), 0) << "the missed card, asked again";
    session.answer(Grade::Good, at(0));
    EXPECT_EQ(session.current(), std::nullopt);
    // Four answers were given, but card 0 counts once, hence 3. Only card 1 was Good at its first
    // showing (0 was missed, 2 was Hard), hence 1.
    EXPECT_EQ(session.cardsReviewed(), 3);
    EXPECT_EQ(session.rightFirstTime(), 1);
    EXPECT_GE(deck.dueDay(0), dayNumber(1)) << "a card missed today is due tomorrow at the soonest";
    EXPECT_EQ(deck.state(0).reviews, 2);
}

TEST_F(Sitting, anAnswerThatCannotBeKeptIsNotCountedAndTheCardStays) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes in a read-only directory";
    }
    log.load();
    ReviewSession session(deck, log, {0, 1});
    ::chmod(scratch.path().c_str(), 0555);
    EXPECT_THROW(session.answer(Grade::Good, at(0)), FileError);
    ::chmod(scratch.path().c_str(), 0755);
    // Saving has to come before any change to queue, counts or deck; otherwise these would show an
    // answer that the log lacks.
    EXPECT_EQ(session.current(), 0);
    EXPECT_EQ(session.cardsReviewed(), 0);
    EXPECT_EQ(deck.state(0).reviews, 0);
}

TEST_F(Sitting, reviewsAnotherTutorLoggedMeanwhileCountToo) {
    log.load();
    ReviewLog other(log.path());
    other.load();
    const ReviewEntry elsewhere = deck.entryFor(1, at(0), Grade::Easy);
    other.append({&elsewhere, 1});
    // This log was loaded before the other one appended, so recording card 0 must also bring in
    // card 1's review from the file.
    recordReview(deck, log, 0, at(0.1), Grade::Good);
    EXPECT_EQ(deck.state(1).reviews, 1);
    EXPECT_EQ(deck.state(0).reviews, 1);
}

} // namespace
