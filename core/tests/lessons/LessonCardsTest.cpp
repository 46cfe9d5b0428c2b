// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A game's pairs as the tutor's cards: due ones first, and one review a card a learner day.
#include "lessons/LessonCards.h"

#include "StoredFiles.h"
#include "dictionary/DictionaryFile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::int64_t DAY = 86'400;
// A learner day in UTC that begins at 04:00, and 20:00 of it.
constexpr std::int64_t DAY_STARTS = 20'834 * DAY + 4 * 3600;
const ReviewDay TODAY{DAY_STARTS + 16 * 3600, LearnerCalendar(4, [](std::int64_t) { return 0; })};

// Pairs 1..5: EV reviewed long ago (due), KEDI yesterday (not due), SU and AY new, GUN reviewed
// this morning.
const std::string FIVE_PAIRS = record("1", "EV", "HOUSE") + record("1", "KEDI", "CAT") +
                               record("1", "SU", "WATER") + record("1", "AY", "MOON") +
                               record("1", "GUN", "DAY");

LogContent logOf(Direction direction) {
    std::vector<WordRecord> records(FIVE_PAIRS.size() / RECORD_LENGTH);
    std::memcpy(records.data(), FIVE_PAIRS.data(), FIVE_PAIRS.size());
    const CardDeck deck(records, CodePage::Cp437, TODAY.calendar);
    const auto entry = [&](std::uint16_t record, std::int64_t time) {
        return deck.entryFor(CardDeck::slotOf(record, direction), time, Grade::Good);
    };
    return {
        {entry(1, DAY_STARTS - 90 * DAY), entry(2, DAY_STARTS - DAY), entry(5, DAY_STARTS + 3600)},
        {}};
}

TEST(LessonCards, dueCardsComeFirstThenNewOnesWithinTheDaysAllowance) {
    const LessonPairs pairs = lessonPairs(FIVE_PAIRS, "", LessonMode::TurkishToEnglish);
    const LessonCards cards(FIVE_PAIRS, CodePage::Cp437, logOf(Direction::TurkishShown), pairs,
                            LessonMode::TurkishToEnglish, TODAY);
    // The plan is the tutor's, over the cards the game asks: the Turkish ones. GUN started
    // today and takes one of the day's new cards; SU's and AY's are the next ones. KEDI's English
    // card, which the game never asks, takes none.
    EXPECT_EQ(cards.dueFirst({.retention = 0.9, .newPerDay = 2}), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(cards.dueFirst({.retention = 0.9, .newPerDay = 3}),
              (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(cards.dueFirst({.retention = 0.9, .newPerDay = 20}),
              (std::vector<std::size_t>{0, 2, 3}));

    // Shown in English: GUN's pair was asked in Turkish today and waits; the other English cards
    // are new and come in the order of the file, as far as the allowance goes.
    const LessonPairs english = lessonPairs(FIVE_PAIRS, "", LessonMode::EnglishToTurkish);
    const LessonCards englishCards(FIVE_PAIRS, CodePage::Cp437, logOf(Direction::TurkishShown),
                                   english, LessonMode::EnglishToTurkish, TODAY);
    EXPECT_EQ(englishCards.dueFirst({.retention = 0.9, .newPerDay = 20}),
              (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(englishCards.dueFirst({.retention = 0.9, .newPerDay = 2}),
              (std::vector<std::size_t>{0}))
        << "GUN's Turkish card started today and counts against the allowance";
}

TEST(LessonCards, aCardIsReviewedOnceALearnerDayAndLaterAnswersArePractice) {
    const LessonPairs pairs = lessonPairs(FIVE_PAIRS, "", LessonMode::TurkishToEnglish);
    LessonCards cards(FIVE_PAIRS, CodePage::Cp437, logOf(Direction::TurkishShown), pairs,
                      LessonMode::TurkishToEnglish, TODAY);
    const std::optional<ReviewEntry> first = cards.answer(0, Grade::Again, TODAY.now);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->record, 1);
    EXPECT_EQ(first->direction, Direction::TurkishShown);
    EXPECT_EQ(first->grade, Grade::Again);
    EXPECT_EQ(first->time, TODAY.now);
    EXPECT_EQ(cards.answer(0, Grade::Good, TODAY.now + 60), std::nullopt) << "its first outcome";
    EXPECT_EQ(cards.answer(4, Grade::Good, TODAY.now), std::nullopt) << "reviewed this morning";
    EXPECT_TRUE(cards.answer(1, Grade::Good, TODAY.now).has_value()) << "reviewed yesterday";
}

TEST(LessonCards, aPairEditedSinceItsReviewsStartsAnew) {
    std::string edited = FIVE_PAIRS;
    edited.replace(RECORD_LENGTH * 4, RECORD_LENGTH, record("1", "GUN", "SUN"));
    const LessonPairs pairs = lessonPairs(edited, "", LessonMode::TurkishToEnglish);
    LessonCards cards(edited, CodePage::Cp437, logOf(Direction::TurkishShown), pairs,
                      LessonMode::TurkishToEnglish, TODAY);
    EXPECT_TRUE(cards.answer(4, Grade::Good, TODAY.now).has_value());
}

} // namespace
