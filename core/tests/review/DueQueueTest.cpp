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
    ASSERT_TRUE(deck.apply(deck.entryFor(slot, at(day), grade), NO_FUTURE));
}

std::vector<int> queueOn(const CardDeck& deck, const LessonChoice& lessons,
                         const ReviewSettings& settings, double day) {
    return planReview(deck, lessons, settings, dayNumber(day)).queue;
}

TEST(DueQueue, dueCardsComeLongestOverdueFirstThenNewCardsInFileOrderOneDirectionOfAPairADay) {
    CardDeck deck = deckOf(lessonsOfWords(1, 4));
    review(deck, 0, 0, Grade::Good);  // due day 2
    review(deck, 5, 0, Grade::Again); // due day 1
    review(deck, 3, 1, Grade::Easy);  // due day 9
    review(deck, 6, 1, Grade::Good);  // due day 3
    ReviewSettings settings;
    // Day 0.5: 1 and 4 wait, their other directions asked today; 2 and 7 are new, 3 and 6 not.
    EXPECT_EQ(queueOn(deck, {}, settings, 0.5), (std::vector<int>{2, 7}));
    EXPECT_EQ(queueOn(deck, {}, settings, 2.0), (std::vector<int>{5, 0, 2, 7}));
    EXPECT_EQ(queueOn(deck, {}, settings, 10.0), (std::vector<int>{5, 0, 6, 3}));
    settings.newPerDay = 0;
    EXPECT_EQ(queueOn(deck, {}, settings, 2.5), (std::vector<int>{5, 0}));
}

TEST(DueQueue, aPairsOtherDirectionWaitsForALaterDayAndNeverFollowsItsCard) {
    CardDeck deck = deckOf(lessonsOfWords(1, 3));
    ReviewSettings settings;
    settings.newPerDay = 6;
    for (int slot = 0; slot < 6; ++slot) {
        review(deck, slot, 0, Grade::Again); // a drill asked both directions: due day 1
    }
    const ReviewPlan both = planReview(deck, {}, settings, dayNumber(1));
    EXPECT_EQ(both.queue, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(both.due, 3);
    EXPECT_EQ(both.heldBack, 3) << "still due, and counted apart";
    review(deck, 0, 1.2, Grade::Good);
    const ReviewPlan after = planReview(deck, {}, settings, dayNumber(1.3));
    EXPECT_EQ(after.queue, (std::vector<int>{2, 4})) << "1 waits: card 0 was asked today";
    EXPECT_EQ(after.heldBack, 3);
    EXPECT_EQ(planReview(deck, {}, settings, dayNumber(2)).queue, (std::vector<int>{1, 2, 4}));

    // Whatever the history, no two cards of one pair stand in one day's queue.
    CardDeck many = deckOf(lessonsOfWords(3, 40));
    for (int slot = 0; slot < many.slots(); ++slot) {
        review(many, slot, slot % 5 * 0.3, slot % 3 == 0 ? Grade::Again : Grade::Good);
    }
    for (const double day : {1.0, 2.5, 4.0, 9.0}) {
        const std::vector<int> queue = queueOn(many, {}, settings, day);
        ASSERT_FALSE(queue.empty());
        std::vector<bool> seen(static_cast<std::size_t>(many.slots()));
        for (const int slot : queue) {
            EXPECT_FALSE(seen[static_cast<std::size_t>(CardDeck::otherDirection(slot))])
                << "day " << day << " slot " << slot;
            seen[static_cast<std::size_t>(slot)] = true;
        }
    }
}

// A review of a selection asks what a drill of it would: lesson fields of another program's
// spelling ("07", " 7") only when the selection names that very text.
TEST(DueQueue, aSelectionTakesTheLessonFieldsADrillOfItTakes) {
    std::vector<WordRecord> words;
    // Other words in each: one pair in fields of one lesson number would be one card.
    for (const char* field : {"7 ", "07", " 7", "8 "}) {
        WordRecord record = pair(7, std::string("SU") + field, "WATER");
        std::copy(field, field + 2, record.lesson.begin());
        words.push_back(record);
    }
    const CardDeck deck = deckOf(words);
    const ReviewSettings settings;
    EXPECT_EQ(queueOn(deck, chosenLessons("7"), settings, 0.5), (std::vector<int>{0}));
    EXPECT_EQ(queueOn(deck, chosenLessons("07"), settings, 0.5), (std::vector<int>{2}));
    EXPECT_EQ(queueOn(deck, chosenLessons("6-8"), settings, 0.5), (std::vector<int>{0, 6}));
}

TEST(DueQueue, newCardsStartedTodayInAnyLessonCountAgainstTheDaysAllowance) {
    CardDeck deck = deckOf(lessonsOfWords(2, 10));
    ReviewSettings settings;
    settings.newPerDay = 5;
    const LessonChoice lessonTwo = chosenLessons("2");
    EXPECT_EQ(queueOn(deck, lessonTwo, settings, 3.2), (std::vector<int>{20, 22, 24, 26, 28}));
    review(deck, 0, 3.1, Grade::Good);
    review(deck, 1, 3.1, Grade::Good);
    review(deck, 2, 2.9, Grade::Good); // yesterday: not today's
    EXPECT_EQ(queueOn(deck, lessonTwo, settings, 3.2), (std::vector<int>{20, 22, 24}));
    EXPECT_EQ(queueOn(deck, lessonTwo, settings, 4.2).size(), 5u);
}

// Reviews dated after now (a clock set back, a log merged from a machine whose clock ran ahead)
// count as made at the card's review before them, or for a first review the day before today.
TEST(DueQueue, reviewsDatedInTheFutureNeitherUseTodaysNewCardsNorHideTheirCards) {
    ReviewSettings settings;
    settings.newPerDay = 3;
    CardDeck deck = deckOf(lessonsOfWords(1, 10));
    const std::vector<ReviewEntry> yearAhead{deck.entryFor(0, at(365), Grade::Good)};
    deck.replay(yearAhead, at(0.5));
    EXPECT_EQ(deck.state(0).firstDay, dayNumber(-1));
    EXPECT_EQ(queueOn(deck, {}, settings, 0.5), (std::vector<int>{1, 2, 4}))
        << "today's three new cards, in full";
    EXPECT_EQ(deck.dueDay(0), dayNumber(1)) << "due by its interval of two days";
    EXPECT_EQ(queueOn(deck, {}, settings, 1.5).front(), 0);

    // Three new cards learnt on day 5; then the clock is set back a day.
    std::vector<ReviewEntry> log;
    for (const int slot : {0, 2, 4}) {
        log.push_back(deck.entryFor(slot, at(5.5), Grade::Good));
    }
    deck.replay(log, at(4.5));
    EXPECT_EQ(planReview(deck, {}, settings, dayNumber(4.5)).newAllowance, 3);
    // A known card reviewed again a year ahead: as if on its last review's day, never sooner.
    log = {deck.entryFor(0, at(0), Grade::Good), deck.entryFor(0, at(2), Grade::Good),
           deck.entryFor(0, at(400), Grade::Again)};
    deck.replay(log, at(3));
    EXPECT_EQ(deck.state(0).lastDay, dayNumber(2));
    EXPECT_GE(deck.dueDay(0), dayNumber(3)) << "never due before its last review's day";
    for (const LessonProgress& lesson : progressByLesson(deck, settings, dayNumber(3))) {
        EXPECT_GE(lesson.dueToday, 0);
        EXPECT_GE(lesson.heldBack, 0);
    }
}

// Counts on learner days: a day starts at the rollover hour of local time. P's "due today",
// --due, what V asks and the summary's "due tomorrow" all count what a review would ask.
TEST(LearnerDay, dueCountsFollowTheRolloverHourTheTimeZoneAndTheClockChanges) {
    constexpr std::int64_t HOUR = 3600;
    // Summer time from 02:00 local on day 10 (01:00 UTC), one hour ahead of winter's UTC+1.
    constexpr std::int64_t SUMMER_FROM = at(10) + HOUR;
    const UtcOffset centralEurope = [](std::int64_t time) {
        return time < SUMMER_FROM ? HOUR : 2 * HOUR;
    };
    const UtcOffset newYork = [](std::int64_t) { return -5 * HOUR; };
    const UtcOffset utc = [](std::int64_t) { return std::int64_t{0}; };
    struct Case {
        const char* what;
        UtcOffset offset;
        int dayStarts;
        double reviewed; // local day and hour, as fractions of a day
        double now;
        int dueNow;
        int dueTomorrow;
    };
    const auto local = [](int day, int hour, double minute = 0) {
        return day + (hour * 60 + minute) / 1440.0;
    };
    const Case cases[] = {
        {"21:00 then 08:00", utc, 4, local(0, 21), local(1, 8), 1, 1},
        {"21:00 then 23:00", utc, 4, local(0, 21), local(0, 23), 0, 1},
        {"21:00 then 03:59", utc, 4, local(0, 21), local(1, 3, 59), 0, 1},
        {"21:00 then 04:00", utc, 4, local(0, 21), local(1, 4), 1, 1},
        {"01:00 is the evening's", utc, 4, local(1, 1), local(1, 5), 1, 1},
        {"midnight days", utc, 0, local(1, 1), local(1, 5), 0, 1},
        {"09:00 then 09:00:01", utc, 4, local(0, 9), local(1, 9, 0.02), 1, 1},
        {"clocks go forward", centralEurope, 4, local(9, 22), local(10, 4, 30), 1, 1},
        {"before the rollover", centralEurope, 4, local(9, 22), local(10, 3, 30), 0, 1},
        {"another time zone", newYork, 4, local(0, 23), local(1, 5), 1, 1},
        {"UTC's days there", utc, 4, local(0, 23) + 5 / 24.0, local(1, 5) + 5 / 24.0, 0, 1},
    };
    ReviewSettings settings;
    settings.newPerDay = 0;
    for (const Case& c : cases) {
        const auto utcTime = [&](double localDay) {
            const std::int64_t wall = at(localDay);
            return wall - c.offset(wall - c.offset(wall));
        };
        CardDeck deck(lessonsOfWords(1, 1), CodePage::Cp437,
                      LearnerCalendar(c.dayStarts, c.offset));
        const std::vector<ReviewEntry> log{deck.entryFor(0, utcTime(c.reviewed), Grade::Again)};
        const std::int64_t now = utcTime(c.now);
        deck.replay(log, now);
        const std::int64_t today = deck.calendar().dayOf(now);
        const ReviewPlan plan = planReview(deck, {}, settings, today);
        EXPECT_EQ(plan.due, c.dueNow) << c.what;
        EXPECT_EQ(plan.queue.size(), static_cast<std::size_t>(c.dueNow)) << c.what;
        EXPECT_EQ(progressByLesson(deck, settings, today).at(0).dueToday, c.dueNow) << c.what;
        EXPECT_EQ(dueSummary(deck, settings, today),
                  std::to_string(c.dueNow) + " due, 1 new, 2 cards")
            << c.what;
        EXPECT_EQ(planReview(deck, {}, settings, today + 1).due, c.dueTomorrow) << c.what;
    }
}

TEST(Progress, eachLessonCountsNewLearningKnownHeldBackAndTheDaysToCome) {
    CardDeck deck = deckOf(lessonsOfWords(2, 3));
    review(deck, 0, 0, Grade::Good);  // due day 2
    review(deck, 1, 0, Grade::Again); // due day 1
    review(deck, 2, 0, Grade::Easy);  // due day 8: beyond the seven days from day 0
    review(deck, 6, 0, Grade::Good);
    review(deck, 6, 2, Grade::Good);
    review(deck, 6, 13, Grade::Good); // stability over 21 days: known
    ReviewSettings settings;
    const auto progress = progressByLesson(deck, settings, dayNumber(0.5));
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

    const auto later = progressByLesson(deck, settings, dayNumber(3.5));
    EXPECT_EQ(later[0].dueToday, 1) << "overdue cards count as due today, one of a pair";
    EXPECT_EQ(later[0].heldBack, 1);
    EXPECT_EQ(later[0].dueOnDay, (std::array<int, 7>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(planReview(deck, {}, settings, dayNumber(4.5)).due, 1);
    EXPECT_EQ(planReview(deck, {}, settings, dayNumber(8.5)).due, 2) << "day 8: card 2 too";
}

TEST(Progress, theDueLineCountsWhatAReviewAsksNewAndAllCards) {
    std::vector<WordRecord> words = lessonsOfWords(1, 3);
    words.push_back(pair(0, "", ""));
    CardDeck deck = deckOf(words);
    const ReviewSettings settings;
    EXPECT_EQ(dueSummary(deck, settings, dayNumber(0)), "0 due, 6 new, 6 cards");
    review(deck, 0, 0, Grade::Good);
    review(deck, 2, 0, Grade::Again);
    EXPECT_EQ(dueSummary(deck, settings, dayNumber(0.5)), "0 due, 4 new, 6 cards");
    EXPECT_EQ(dueSummary(deck, settings, dayNumber(1)), "1 due, 4 new, 6 cards");
    EXPECT_EQ(dueSummary(deck, settings, dayNumber(2)), "2 due, 4 new, 6 cards");
}

TEST(Progress, theNextDueDayIsTheFirstOnWhichAReviewAsksDueCards) {
    CardDeck deck = deckOf(lessonsOfWords(1, 3));
    const ReviewSettings settings;
    EXPECT_EQ(nextDue(deck, {}, settings, dayNumber(0)), std::nullopt);
    review(deck, 0, 0, Grade::Good); // due day 2
    review(deck, 2, 0, Grade::Easy); // due day 8
    review(deck, 4, 0, Grade::Good); // due day 2
    const auto next = nextDue(deck, {}, settings, dayNumber(0));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->day, dayNumber(2));
    EXPECT_EQ(next->cards, 2);
    EXPECT_EQ(nextDue(deck, {}, settings, dayNumber(5))->day, dayNumber(6)) << "overdue: tomorrow";
}

} // namespace
