// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a review asks and in which order, and the counts of the progress screen and of --due.
#include "review/DueQueue.h"

#include "ReviewFixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<WordRecord> lessonsOfWords(int lessons, int pairsEach) {
    std::vector<WordRecord> words;
    for (int lesson = 1; lesson <= lessons; ++lesson) {
        for (int i = 0; i < pairsEach; ++i) {
            words.push_back(pair(lesson, "T" + std::to_string(i), "E" + std::to_string(i)));
        }
    }
    return words;
}

void review(CardDeck& deck, int slot, double day, Grade grade) {
    ASSERT_TRUE(deck.apply(deck.entryFor(slot, at(day), grade)));
}

ReviewDay dayOf(double day) {
    return {at(day), at(static_cast<int>(day))};
}

TEST(DueQueue, dueCardsComeLongestOverdueFirstThenNewCardsInFileOrder) {
    CardDeck deck(lessonsOfWords(1, 4));
    review(deck, 0, 0, Grade::Good);  // due day 2
    review(deck, 5, 0, Grade::Again); // due day 1
    review(deck, 3, 1, Grade::Easy);  // due day 9
    review(deck, 6, 1, Grade::Good);  // due day 3
    ReviewSettings settings;
    EXPECT_EQ(buildDueQueue(deck, {}, settings, dayOf(0.5)), (std::vector<int>{1, 2, 4, 7}));
    EXPECT_EQ(buildDueQueue(deck, {}, settings, dayOf(2.0)), (std::vector<int>{5, 0, 1, 2, 4, 7}));
    EXPECT_EQ(buildDueQueue(deck, {}, settings, dayOf(10.0)),
              (std::vector<int>{5, 0, 6, 3, 1, 2, 4, 7}));
    settings.newPerDay = 0;
    EXPECT_EQ(buildDueQueue(deck, {}, settings, dayOf(2.5)), (std::vector<int>{5, 0}));
}

// A review of a selection asks what a drill of it would: lesson fields of another program's
// spelling ("07", " 7") only when the selection names that very text.
TEST(DueQueue, aSelectionTakesTheLessonFieldsADrillOfItTakes) {
    std::vector<WordRecord> words;
    for (const char* field : {"7 ", "07", " 7", "8 "}) {
        WordRecord record = pair(7, "SU", "WATER");
        std::copy(field, field + 2, record.lesson.begin());
        words.push_back(record);
    }
    const CardDeck deck(words);
    const ReviewSettings settings;
    EXPECT_EQ(buildDueQueue(deck, chosenLessons("7"), settings, dayOf(0.5)),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(buildDueQueue(deck, chosenLessons("07"), settings, dayOf(0.5)),
              (std::vector<int>{2, 3}));
    EXPECT_EQ(buildDueQueue(deck, chosenLessons("6-8"), settings, dayOf(0.5)),
              (std::vector<int>{0, 1, 6, 7}));
}

TEST(DueQueue, newCardsStartedTodayInAnyLessonCountAgainstTheDaysAllowance) {
    CardDeck deck(lessonsOfWords(2, 10));
    ReviewSettings settings;
    settings.newPerDay = 5;
    const LessonChoice lessonTwo = chosenLessons("2");
    EXPECT_EQ(buildDueQueue(deck, lessonTwo, settings, dayOf(3.2)),
              (std::vector<int>{20, 21, 22, 23, 24}));
    review(deck, 0, 3.1, Grade::Good);
    review(deck, 1, 3.1, Grade::Good);
    review(deck, 2, 2.9, Grade::Good); // yesterday: not today's
    EXPECT_EQ(buildDueQueue(deck, lessonTwo, settings, dayOf(3.2)), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(buildDueQueue(deck, lessonTwo, settings, dayOf(4.2)).size(), 5u);
}

TEST(DueQueue, aClockSetBackMakesNothingDueTwiceAndNoCountNegative) {
    CardDeck deck(lessonsOfWords(1, 1));
    ReviewSettings settings;
    settings.newPerDay = 0;
    review(deck, 0, 10, Grade::Good); // due day 12
    // The clock now says day 5: the card is not due, and progress counts nothing below zero.
    EXPECT_TRUE(buildDueQueue(deck, {}, settings, dayOf(5)).empty());
    for (const LessonProgress& lesson : progressByLesson(deck, 0.9, dayOf(5))) {
        EXPECT_GE(lesson.dueToday, 0);
        for (const int count : lesson.dueOnDay) {
            EXPECT_GE(count, 0);
        }
    }
    // A drill reviews it on the wrong day 5: replayed in time order it stays due after day 10.
    std::vector<ReviewEntry> log{deck.entryFor(0, at(10), Grade::Good),
                                 deck.entryFor(0, at(5), Grade::Good)};
    EXPECT_FALSE(deck.apply(log.back()));
    deck.replay(log);
    EXPECT_GT(deck.dueTime(0, 0.9), at(11));
    EXPECT_TRUE(buildDueQueue(deck, {}, settings, dayOf(5.1)).empty());
    // Once due and reviewed again, it is not due again that day.
    const double due = static_cast<double>(deck.dueTime(0, 0.9) - DAY_ZERO) / SECONDS_PER_DAY;
    EXPECT_EQ(buildDueQueue(deck, {}, settings, dayOf(due)), std::vector<int>{0});
    review(deck, 0, due, Grade::Good);
    EXPECT_TRUE(buildDueQueue(deck, {}, settings, dayOf(due + 0.5)).empty());
}

TEST(Progress, eachLessonCountsNewLearningKnownAndTheReviewsOfTheNextSevenDays) {
    CardDeck deck(lessonsOfWords(2, 3));
    review(deck, 0, 0, Grade::Good);  // due day 2
    review(deck, 1, 0, Grade::Again); // due day 1
    review(deck, 2, 0, Grade::Easy);  // due day 8: beyond the seven days from day 0
    review(deck, 6, 0, Grade::Good);
    review(deck, 6, 2, Grade::Good);
    review(deck, 6, 13, Grade::Good); // stability over 21 days: known
    const auto progress = progressByLesson(deck, 0.9, dayOf(0.5));
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].lesson, 1);
    EXPECT_EQ(progress[0].fresh, 3);
    EXPECT_EQ(progress[0].learning, 3);
    EXPECT_EQ(progress[0].known, 0);
    EXPECT_EQ(progress[0].dueToday, 0);
    EXPECT_EQ(progress[0].dueOnDay, (std::array<int, 7>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(progress[1].lesson, 2);
    EXPECT_EQ(progress[1].fresh, 5);
    EXPECT_EQ(progress[1].known, 1);
    EXPECT_GT(deck.state(6).memory.stability, KNOWN_STABILITY_DAYS);

    const auto later = progressByLesson(deck, 0.9, dayOf(3.5));
    EXPECT_EQ(later[0].dueToday, 2) << "overdue cards count as due today";
    EXPECT_EQ(later[0].dueOnDay, (std::array<int, 7>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(dueByTomorrow(deck, {}, 0.9, dayOf(3.5)), 2);
    EXPECT_EQ(dueByTomorrow(deck, {}, 0.9, dayOf(6.5)), 2) << "day 8 is after tomorrow";
    EXPECT_EQ(dueByTomorrow(deck, {}, 0.9, dayOf(7.5)), 3);
}

TEST(Progress, theDueLineCountsDueNewAndAllCards) {
    std::vector<WordRecord> words = lessonsOfWords(1, 3);
    words.push_back(pair(0, "", ""));
    CardDeck deck(words);
    EXPECT_EQ(dueSummary(deck, 0.9, at(0)), "0 due, 6 new, 6 cards");
    review(deck, 0, 0, Grade::Good);
    review(deck, 1, 0, Grade::Again);
    EXPECT_EQ(dueSummary(deck, 0.9, at(0.5)), "0 due, 4 new, 6 cards");
    EXPECT_EQ(dueSummary(deck, 0.9, at(1)), "1 due, 4 new, 6 cards");
    EXPECT_EQ(dueSummary(deck, 0.9, at(2)), "2 due, 4 new, 6 cards");
}

} // namespace
