// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Due days spread within the fuzz window over the days with fewest cards, and kept off the
// learner's rest days.
#include "ReviewFixture.h"
#include "review/CardDeck.h"
#include "review/Fsrs.h"
#include "review/ReviewSettings.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

// Anki's own cases of its fuzz window (the lowest and highest interval it may give).
TEST(LoadSpread, theWindowIsAnkisFuzzRange) {
    struct Case {
        double interval;
        std::int64_t first;
        std::int64_t last;
    };
    const Case cases[] = {
        {1.0, 1, 1},      {2.49, 2, 2},
        {2.5, 2, 4},      {6.9, 5, 9},
        {7.0, 5, 9},      {17.0, 14, 20},
        {20.0, 17, 23},   {37.0, 33, 41},
        {100.0, 93, 107}, {40000.0, 34673, 36500}, // beyond the longest interval: clamped
    };
    for (const Case& c : cases) {
        const FuzzWindow window = fuzzWindow(c.interval);
        EXPECT_EQ(window.first, c.first) << c.interval;
        EXPECT_EQ(window.last, c.last) << c.interval;
    }
}

std::vector<WordRecord> manyPairs(int count) {
    std::vector<WordRecord> words;
    for (int n = 0; n < count; ++n) {
        words.push_back(pair(1, "T" + std::to_string(n), "E" + std::to_string(n)));
    }
    return words;
}

// Every Turkish-shown card answered Easy on day 0 and on day 4: an interval of some weeks.
std::vector<ReviewEntry> easyTwice(const CardDeck& deck) {
    std::vector<ReviewEntry> entries;
    for (int slot = 0; slot < deck.slots(); slot += 2) {
        entries.push_back(deck.entryFor(slot, at(0.5) + slot, Grade::Easy));
    }
    for (int slot = 0; slot < deck.slots(); slot += 2) {
        entries.push_back(deck.entryFor(slot, at(4.5) + slot, Grade::Easy));
    }
    return entries;
}

std::map<std::int64_t, int> dueCounts(const CardDeck& deck) {
    std::map<std::int64_t, int> counts;
    for (int slot = 0; slot < deck.slots(); slot += 2) {
        ++counts[deck.dueDay(slot)];
    }
    return counts;
}

TEST(LoadSpread, cardsOfOneIntervalShareTheWindowsDaysEvenly) {
    CardDeck deck = deckOf(manyPairs(90));
    deck.replay(easyTwice(deck), NO_FUTURE);
    const CardState& card = deck.state(0);
    const double interval = exactIntervalDays(card.memory.stability, DEFAULT_RETENTION);
    ASSERT_GE(interval, 7.0);
    const FuzzWindow window = fuzzWindow(interval);
    const std::map<std::int64_t, int> counts = dueCounts(deck);
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(window.last - window.first + 1));
    for (const auto& [day, count] : counts) {
        EXPECT_GE(day - card.lastDay, window.first);
        EXPECT_LE(day - card.lastDay, window.last);
        EXPECT_LE(count - 90 / static_cast<int>(counts.size()), 1) << "day " << day;
    }
    EXPECT_EQ(deck.dueDay(0), card.lastDay + intervalDays(card.memory.stability, DEFAULT_RETENTION))
        << "the first card takes the day nearest its interval";

    CardDeck again = deckOf(manyPairs(90));
    again.replay(easyTwice(again), NO_FUTURE);
    EXPECT_EQ(dueCounts(again), counts) << "the same log gives the same days";
}

TEST(LoadSpread, restDaysTakeNoCardWhereTheWindowHasOtherDays) {
    const ReviewSettings weekend{.restDays = *parseRestDays("sat,sun")};
    CardDeck deck(manyPairs(90), CodePage::Cp437, utcMidnights(), weekend);
    deck.replay(easyTwice(deck), NO_FUTURE);
    for (const auto& [day, count] : dueCounts(deck)) {
        EXPECT_LT(weekdayOf(day), 5) << "day " << day << " has " << count;
    }
    // Short intervals have no window: a card due on a Saturday stays due then.
    CardDeck shortOnes(manyPairs(1), CodePage::Cp437, utcMidnights(), weekend);
    const std::int64_t friday = 20'000 + (4 - weekdayOf(20'000) + 7) % 7;
    const ReviewEntry good = shortOnes.entryFor(0, friday * SECONDS_PER_DAY + 3600, Grade::Hard);
    shortOnes.replay({&good, 1}, NO_FUTURE);
    EXPECT_EQ(shortOnes.dueDay(0), friday + 1);
}

// The rest days learnt from the log: a habit of reviewing on some weekdays keeps cards off the
// others; a habit broken off, one not a week old, or reviews on every day keep them off none.
TEST(LoadSpread, restDaysNotGivenAreTheWeekdaysTheLearnersHabitLeavesOut) {
    std::int64_t monday = dayNumber(0);
    while (weekdayOf(monday) != 0) {
        ++monday;
    }
    const RestDays weekend = *parseRestDays("sat,sun");
    struct Case {
        const char* name;
        int habitDays;    // from a Monday, with a review on each day studied
        bool weekends;    // the habit's days include Saturdays and Sundays
        int breakDays;    // between the habit and the reviews looked at
        RestDays leftOut; // the weekdays left out of all the reviews
        bool keptOff;     // no card of the window falls due on those
        std::optional<RestDays> given;
    };
    const Case cases[] = {
        {"Monday to Friday", 42, false, 0, weekend, true, std::nullopt},
        {"Monday to Friday, then a break of five weeks", 42, false, 35, weekend, false,
         std::nullopt},
        {"Monday and Tuesday of a first week", 2, false, 0, *parseRestDays("thu,fri,sat"), false,
         std::nullopt},
        {"every day", 42, true, 0, weekend, false, std::nullopt},
        {"Monday to Friday, and none given", 42, false, 0, weekend, false, RestDays{0}},
        {"every day, and Saturday and Sunday given", 42, true, 0, weekend, true, weekend},
    };
    for (const Case& c : cases) {
        CardDeck deck(manyPairs(91), CodePage::Cp437, utcMidnights(), {.restDays = c.given});
        std::vector<ReviewEntry> entries;
        for (std::int64_t day = monday; day < monday + c.habitDays; ++day) {
            if (c.weekends || weekdayOf(day) < 5) {
                entries.push_back(deck.entryFor(180, day * SECONDS_PER_DAY + 3600, Grade::Good));
            }
        }
        // Then ninety cards answered Easy, and again four days later: an interval of weeks,
        // whose window holds every weekday.
        const std::int64_t later = monday + c.habitDays + c.breakDays;
        for (const std::int64_t day : {later, later + 4}) {
            for (int slot = 0; slot < 180; slot += 2) {
                entries.push_back(
                    deck.entryFor(slot, day * SECONDS_PER_DAY + 7200 + slot, Grade::Easy));
            }
        }
        deck.replay(entries, NO_FUTURE);
        const FuzzWindow window =
            fuzzWindow(exactIntervalDays(deck.state(0).memory.stability, DEFAULT_RETENTION));
        ASSERT_GE(window.last - window.first, 7) << c.name;
        int onLeftOut = 0;
        for (int slot = 0; slot < 180; slot += 2) {
            onLeftOut += isRestDay(c.leftOut, deck.dueDay(slot)) ? 1 : 0;
        }
        if (c.keptOff) {
            EXPECT_EQ(onLeftOut, 0) << c.name;
        } else {
            EXPECT_GE(onLeftOut, 90 / (window.last - window.first + 1)) << c.name;
        }
    }
}

// A replay works out the memories of many reviews before it places their due days; each day
// must still be the one that placing them review by review gives, since the load a card sees
// is set by the cards placed before it.
TEST(LoadSpread, aReplayPlacesTheDaysThatAnswersOneByOnePlaced) {
    for (const char* restDays : {"", "sat,sun", "wed,thu,fri,sat,sun"}) {
        const ReviewSettings settings{.restDays =
                                          *restDays == 0 ? RestDays{0} : *parseRestDays(restDays)};
        CardDeck answered(manyPairs(1000), CodePage::Cp437, utcMidnights(), settings);
        // Each card answered on the day it falls due, at an hour of its own, for a year.
        std::mt19937 random(37);
        std::discrete_distribution<int> grade({10, 15, 70, 5});
        std::vector<std::pair<std::int64_t, int>> next; // when, slot
        for (int slot = 0; slot < answered.slots(); ++slot) {
            next.emplace_back(at(slot / 40 + 0.3) + slot, slot);
        }
        std::ranges::make_heap(next, std::greater<>());
        std::vector<ReviewEntry> entries;
        while (next.front().first < at(365)) {
            std::ranges::pop_heap(next, std::greater<>());
            auto& [when, slot] = next.back();
            entries.push_back(answered.entryFor(slot, when, static_cast<Grade>(grade(random) + 1)));
            ASSERT_TRUE(answered.apply(entries.back(), when));
            when = answered.dueDay(slot) * SECONDS_PER_DAY + 3600 + slot;
            std::ranges::push_heap(next, std::greater<>());
        }
        ASSERT_GT(entries.size(), 15'000u);

        CardDeck replayed(manyPairs(1000), CodePage::Cp437, utcMidnights(), settings);
        replayed.replay(entries, NO_FUTURE);
        for (int slot = 0; slot < answered.slots(); ++slot) {
            ASSERT_EQ(replayed.state(slot), answered.state(slot)) << restDays << " card " << slot;
        }
    }
}

TEST(ReviewSettings, restDaysAreWeekdayNamesLeavingOneDayAtLeast) {
    constexpr RestDays SATURDAY = 1u << 5;
    constexpr RestDays SUNDAY = 1u << 6;
    const std::pair<const char*, std::optional<RestDays>> cases[] = {
        {"sat,sun", SATURDAY | SUNDAY},
        {"Saturday,SUN", SATURDAY | SUNDAY},
        {"mon", 1},
        {"sun,sun", SUNDAY},
        {"", std::nullopt},
        {"none", 0},
        {"NONE", 0},
        {"none,sun", std::nullopt},
        {"sat,", std::nullopt},
        {"sa", std::nullopt},
        {"funday", std::nullopt},
        {"sat sun", std::nullopt},
        {"mon,tue,wed,thu,fri,sat,sun", std::nullopt}, // no day left to review on
    };
    for (const auto& [text, days] : cases) {
        EXPECT_EQ(parseRestDays(text), days) << text;
    }
    EXPECT_EQ(weekdayOf(0), 3) << "1970-01-01 was a Thursday";
    EXPECT_EQ(weekdayOf(-1), 2);
}

} // namespace
