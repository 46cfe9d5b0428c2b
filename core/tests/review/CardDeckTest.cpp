// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Card states replayed from the log: which reviews belong to which card, and the order in which
// they count.
#include "review/CardDeck.h"

#include "ReviewFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::vector<WordRecord> WORDS{pair(1, "EV", "HOUSE"), pair(1, "KEDI", "CAT"), pair(0, "", ""),
                                    pair(2, "SU", "WATER")};

TEST(CardDeck, eachPairInALessonIsTwoCardsAndADeletedRecordNone) {
    const CardDeck deck = deckOf(WORDS);
    ASSERT_EQ(deck.slots(), 8);
    const bool cards[] = {true, true, true, true, false, false, true, true};
    for (int slot = 0; slot < deck.slots(); ++slot) {
        EXPECT_EQ(deck.hasCard(slot), cards[slot]) << slot;
    }
    EXPECT_EQ(CardDeck::slotOf(4, Direction::EnglishShown), 7);
    EXPECT_EQ(deck.direction(7), Direction::EnglishShown);
    EXPECT_EQ(deck.recordNumber(7), 4);
    EXPECT_EQ(deck.lesson(7), 2);
}

TEST(CardDeck, reviewsCountOnlyForTheSameRecordDirectionAndContent) {
    const CardDeck before = deckOf(WORDS);
    std::vector<ReviewEntry> log{before.entryFor(0, at(0), Grade::Good),
                                 before.entryFor(3, at(0), Grade::Easy),
                                 before.entryFor(7, at(0), Grade::Hard)};
    // A review of record 9, which this dictionary does not reach, stays in the log unused.
    log.push_back({at(0), 42, 9, Direction::TurkishShown, Grade::Good});

    std::vector<WordRecord> edited = WORDS;
    edited[1] = pair(1, "KEDI", "CATS"); // edited since: its cards start again
    edited[3] = pair(0, "", "");         // deleted: its cards are gone
    CardDeck deck = deckOf(edited);
    deck.replay(log, NO_FUTURE);
    EXPECT_EQ(deck.state(0).reviews, 1);
    EXPECT_EQ(deck.state(1).reviews, 0) << "the other direction is a card of its own";
    EXPECT_EQ(deck.state(3).reviews, 0);
    EXPECT_FALSE(deck.hasCard(7));
    EXPECT_EQ(deck.dueDay(0), dayNumber(2)); // Good first: two days
}

TEST(CardDeck, aCardsReviewsCountInTimeOrderWhereverTheyStandInTheLog) {
    CardDeck deck = deckOf(WORDS);
    const std::vector<ReviewEntry> inOrder{
        deck.entryFor(0, at(0), Grade::Good), deck.entryFor(0, at(2), Grade::Hard),
        deck.entryFor(0, at(2), Grade::Good), deck.entryFor(0, at(9), Grade::Again),
        deck.entryFor(2, at(1), Grade::Easy)};
    deck.replay(inOrder, NO_FUTURE);
    const CardState expected = deck.state(0);
    EXPECT_EQ(expected.reviews, 4);

    std::vector<ReviewEntry> shuffled = inOrder;
    std::sort(shuffled.begin(), shuffled.end(),
              [](const auto& a, const auto& b) { return a.time > b.time; });
    do {
        deck.replay(shuffled, NO_FUTURE);
        EXPECT_DOUBLE_EQ(deck.state(0).memory.stability, expected.memory.stability);
        EXPECT_DOUBLE_EQ(deck.state(0).memory.difficulty, expected.memory.difficulty);
        EXPECT_EQ(deck.state(0).lastReview, at(9));
        EXPECT_EQ(deck.state(0).firstReview, at(0));
        EXPECT_EQ(deck.state(2).reviews, 1);
    } while (
        std::next_permutation(shuffled.begin(), shuffled.end(), [](const auto& a, const auto& b) {
            return std::tie(a.time, a.grade, a.record) < std::tie(b.time, b.grade, b.record);
        }));
}

TEST(CardDeck, aReviewAddedInOrderGivesTheStateOfAReplayAndAnOlderOneAsksForAReplay) {
    CardDeck deck = deckOf(WORDS);
    CardDeck replayed = deckOf(WORDS);
    std::vector<ReviewEntry> log;
    for (const double day : {0.0, 2.5, 2.6, 14.0}) {
        log.push_back(deck.entryFor(1, at(day), Grade::Good));
        EXPECT_TRUE(deck.apply(log.back(), NO_FUTURE));
    }
    replayed.replay(log, NO_FUTURE);
    EXPECT_DOUBLE_EQ(deck.state(1).memory.stability, replayed.state(1).memory.stability);
    EXPECT_FALSE(deck.apply(deck.entryFor(1, at(13), Grade::Good), NO_FUTURE));
    EXPECT_EQ(deck.state(1).reviews, 4);
}

// A long log of many cards: every card must end as its reviews applied one by one in time order
// leave it, the one whose review stands out of order in the log (its clock went back) included.
TEST(CardDeck, aLongLogReplaysToTheStatesOfItsReviewsAppliedOneByOne) {
    std::vector<WordRecord> words;
    for (int n = 1; n <= 1000; ++n) {
        words.push_back(pair(n % 7 + 1, "KELIME" + std::to_string(n), "WORD" + std::to_string(n)));
    }
    CardDeck applied = deckOf(words);
    std::vector<ReviewEntry> log;
    for (int day = 0; log.size() < 60'000; ++day) {
        for (int slot = 0; slot < applied.slots(); slot += 1 + day % 3) {
            const auto grade = static_cast<Grade>(1 + (slot + day) % 4);
            log.push_back(applied.entryFor(slot, at(day + slot % 5 * 0.1), grade));
            ASSERT_TRUE(applied.apply(log.back(), NO_FUTURE));
        }
    }
    // Card 999 (the last pair's second) got one review with its clock set back, logged last.
    log.push_back(applied.entryFor(1999, at(0.5), Grade::Again));
    std::swap(log.back(), log[log.size() / 2]);

    CardDeck replayed = deckOf(words);
    replayed.replay(log, NO_FUTURE);
    CardDeck oneByOne = deckOf(words);
    std::vector<ReviewEntry> inTimeOrder = log;
    std::stable_sort(inTimeOrder.begin(), inTimeOrder.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    for (const ReviewEntry& entry : inTimeOrder) {
        oneByOne.apply(entry, NO_FUTURE);
    }
    for (int slot = 0; slot < replayed.slots(); ++slot) {
        ASSERT_EQ(replayed.state(slot).reviews, oneByOne.state(slot).reviews) << slot;
        ASSERT_DOUBLE_EQ(replayed.state(slot).memory.stability,
                         oneByOne.state(slot).memory.stability)
            << slot;
        ASSERT_EQ(replayed.state(slot).lastReview, oneByOne.state(slot).lastReview) << slot;
    }
}

} // namespace
