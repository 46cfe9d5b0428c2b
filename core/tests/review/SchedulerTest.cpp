// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory model at retention 0.90: values of a published implementation, and its rules.
#include "review/Fsrs.h"
#include "review/ReviewSettings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the arithmetic that decides when a card is asked again. A first grade gives a memory of
// stability and difficulty, each later grade and the days elapsed turn that memory into the next,
// and the stability gives the days to wait. The tests keep no state between them and share only
// this retention. The last one checks how the user's settings are read from text.
constexpr double RETENTION = 0.90;

// Stability is the number of days after which recall has fallen to 0.9, so equal arguments must
// give 0.9 at any size. With no time elapsed recall is exactly 1.
TEST(Scheduler, recallIsNinetyPercentWhenTheElapsedDaysEqualTheStability) {
    for (const double stability : {0.5, 2.3065, 10.96, 163.0, 3000.0}) {
        EXPECT_NEAR(retrievability(stability, stability), 0.9, 1e-12) << stability;
        EXPECT_DOUBLE_EQ(retrievability(0.0, stability), 1.0);
        EXPECT_LT(retrievability(2 * stability, stability), 0.9);
    }
}

TEST(Scheduler, atNinetyPercentTheIntervalIsTheStabilityInWholeDays) {
    struct Case {
        double stability;
        int days;
    };
    const Case cases[] = {
        {2.3065, 2},  {10.96, 11}, {45.6, 46}, {100.0, 100}, {0.001, 1}, // never below one day
        {1e9, 36500}, // never beyond a hundred years
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intervalDays(c.stability, RETENTION), c.days) << c.stability;
    }
    // A higher retention asks sooner, a lower one later.
    EXPECT_LT(intervalDays(100.0, MAX_RETENTION), 100);
    EXPECT_GT(intervalDays(100.0, MIN_RETENTION), 100);
}

// The values below are those a published FSRS-6 implementation (py-fsrs 6.3.1) gives with the
// same default weights, to the four places it prints.
TEST(Scheduler, theFirstAnswerSetsStabilityAndDifficultyFromItsGrade) {
    struct Case {
        Grade grade;
        double stability;
        double difficulty;
        int days;
    };
    const Case cases[] = {
        {Grade::Again, 0.212, 6.4133, 1},
        {Grade::Hard, 1.2931, 5.1122, 1},
        {Grade::Good, 2.3065, 2.1181, 2},
        {Grade::Easy, 8.2956, 1.0, 8}, // below 1 before it is kept within 1 to 10
    };
    for (const Case& c : cases) {
        const Memory memory = firstMemory(c.grade);
        // Half a unit in the fourth decimal place, as close as the expected values can tell.
        EXPECT_NEAR(memory.stability, c.stability, 5e-5) << static_cast<int>(c.grade);
        EXPECT_NEAR(memory.difficulty, c.difficulty, 5e-5) << static_cast<int>(c.grade);
        EXPECT_EQ(intervalDays(memory.stability, RETENTION), c.days) << static_cast<int>(c.grade);
    }
}

TEST(Scheduler, goodOnEachDueDaySpreadsTheReviewsAsThePublishedScheduleDoes) {
    // Each review comes after the whole days of the last interval, not after the exact stability:
    // the second answer falls on day 2, not 2.3065. Rounding therefore feeds into every later
    // value, and five reviews after the first answer make six intervals.
    Memory memory = firstMemory(Grade::Good);
    std::vector<int> intervals{intervalDays(memory.stability, RETENTION)};
    for (int review = 0; review < 5; ++review) {
        memory = nextMemory(memory, intervals.back(), Grade::Good);
        intervals.push_back(intervalDays(memory.stability, RETENTION));
    }
    EXPECT_EQ(intervals, (std::vector<int>{2, 11, 46, 163, 497, 1346}));
}

TEST(Scheduler, aLapseCutsStabilityButNeverBelowTheFloorAndRaisesDifficulty) {
    const Memory known{100.0, 5.0};
    const Memory lapsed = nextMemory(known, 100, Grade::Again);
    // A lapse can leave at most S / e^(0.5425 * 0.0912), here about 95.2 days of the 100.
    EXPECT_LT(lapsed.stability, known.stability / std::exp(0.5425 * 0.0912) + 1e-9);
    EXPECT_GE(lapsed.stability, 0.001);
    EXPECT_GT(lapsed.difficulty, known.difficulty);
    // w11 D^-w12 ((S+1)^w13 - 1) e^(w14 (1 - R)) with R = 0.9 at t = S.
    const double expected =
        1.4835 * std::pow(5.0, -0.0614) * (std::pow(101.0, 0.2629) - 1) * std::exp(1.6483 * 0.1);
    // The formula gives about 3.75 days, far below the cap of 95.2, so the formula decides here.
    EXPECT_NEAR(lapsed.stability, std::min(expected, 100.0 / std::exp(0.5425 * 0.0912)), 1e-9);
}

TEST(Scheduler, hardGrowsStabilityLessThanGoodAndEasyMoreAndDifficultyStaysWithinOneToTen) {
    // Ten days elapsed at stability 10 puts recall at 0.9 for all three answers, so only the grade
    // makes the difference.
    const Memory memory{10.0, 5.0};
    const double hard = nextMemory(memory, 10, Grade::Hard).stability;
    const double good = nextMemory(memory, 10, Grade::Good).stability;
    const double easy = nextMemory(memory, 10, Grade::Easy).stability;
    EXPECT_LT(memory.stability, hard);
    EXPECT_LT(hard, good);
    EXPECT_LT(good, easy);
    // Each chain starts at one end of the difficulty range and is pushed outwards, so a missing
    // bound would show within the fifty rounds.
    Memory easyChain{10.0, 1.0};
    Memory againChain{10.0, 10.0};
    for (int i = 0; i < 50; ++i) {
        easyChain = nextMemory(easyChain, 1, Grade::Easy);
        againChain = nextMemory(againChain, 1, Grade::Again);
        EXPECT_GE(easyChain.difficulty, 1.0);
        EXPECT_LE(againChain.difficulty, 10.0);
        EXPECT_GE(againChain.stability, 0.001);
    }
}

TEST(Scheduler, aReviewOnTheSameDayFollowsTheShortTermRule) {
    const Memory memory{2.3065, 5.0};
    struct Case {
        Grade grade;
        double factor; // e^(w17 (G - 3 + w18)) S^-w19, at least 1 for all but Again
    };
    const double s = memory.stability;
    // At S = 2.3065 the power of S is about 0.946. Hard comes to 0.58 and Good to 0.995, so both
    // are raised to 1 and leave the stability alone. Easy grows it by about 1.71, and Again, which
    // has no lower bound of 1, cuts it to about 0.34 of its value.
    const Case cases[] = {
        {Grade::Again, std::exp(0.5425 * (-2 + 0.0912)) * std::pow(s, -0.0658)},
        {Grade::Hard, std::max(1.0, std::exp(0.5425 * (-1 + 0.0912)) * std::pow(s, -0.0658))},
        {Grade::Good, std::max(1.0, std::exp(0.5425 * 0.0912) * std::pow(s, -0.0658))},
        {Grade::Easy, std::max(1.0, std::exp(0.5425 * 1.0912) * std::pow(s, -0.0658))},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(nextMemory(memory, 0, c.grade).stability, s * c.factor, 1e-12)
            << static_cast<int>(c.grade);
    }
    // A large stability would shrink under the formula; a recalled card keeps it instead.
    EXPECT_DOUBLE_EQ(nextMemory({5000.0, 5.0}, 0, Grade::Good).stability, 5000.0);
    // Unbounded, the factor at 5000 days would be about 0.60 for Good and 0.35 for Hard.
    EXPECT_DOUBLE_EQ(nextMemory({5000.0, 5.0}, 0, Grade::Hard).stability, 5000.0);
    EXPECT_LT(nextMemory({5000.0, 5.0}, 0, Grade::Again).stability, 5000.0);
}

// Good, Good two days later, Good eleven days later; then answers on that same day. A Hard in a
// drill that day once cut the 46 days to 22.
TEST(Scheduler, onTheSameDayOnlyAgainLowersStability) {
    Memory memory = firstMemory(Grade::Good);
    memory = nextMemory(memory, 2, Grade::Good);
    memory = nextMemory(memory, 11, Grade::Good);
    EXPECT_NEAR(memory.stability, 46.28, 5e-3);
    EXPECT_EQ(intervalDays(memory.stability, RETENTION), 46);
    struct Case {
        Grade grade;
        double stability;
    };
    // Without the bound of 1, Hard would multiply 46.28 by about 0.47 and leave 22 days. Easy's
    // factor is about 1.40, which gives some 65 days.
    const Case cases[] = {
        {Grade::Hard, memory.stability},
        {Grade::Good, memory.stability},
        {Grade::Easy,
         memory.stability * std::exp(0.5425 * 1.0912) * std::pow(memory.stability, -0.0658)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(nextMemory(memory, 0, c.grade).stability, c.stability, 1e-9)
            << static_cast<int>(c.grade);
    }
    EXPECT_LT(nextMemory(memory, 0, Grade::Again).stability, memory.stability);
}

TEST(Scheduler, stabilityStaysWithinAHundredYearsAfterEveryReview) {
    Memory memory{30000.0, 1.0};
    for (int review = 0; review < 5; ++review) {
        // Each round takes both paths, a review after many days and one on the same day, because
        // each must keep to the ceiling by itself.
        memory = nextMemory(memory, 30000, Grade::Easy);
        EXPECT_LE(memory.stability, MAX_STABILITY);
        memory = nextMemory(memory, 0, Grade::Easy);
        EXPECT_LE(memory.stability, MAX_STABILITY);
    }
    // Ending exactly on the ceiling shows that it was reached, so the checks in the loop did test
    // it.
    EXPECT_DOUBLE_EQ(memory.stability, MAX_STABILITY);
}

TEST(ReviewSettings, retentionNewCardsPerDayAndTheDaysStartAreTakenOnlyWithinTheirRanges) {
    struct Case {
        const char* text;
        std::optional<double> retention;
        std::optional<int> newPerDay;
        // A row that leaves this out expects the text to be refused as an hour: 24 is a valid
        // number of new cards, but hours end at 23.
        std::optional<int> dayStarts = std::nullopt;
    };
    const Case cases[] = {
        {"0.9", 0.9, std::nullopt},
        {"0.70", 0.70, std::nullopt},
        {"0.97", 0.97, std::nullopt},
        {"0.69", std::nullopt, std::nullopt},
        {"0.975", std::nullopt, std::nullopt},
        {"1", std::nullopt, 1, 1},
        {"0", std::nullopt, 0, 0}, // no new cards: reviews only; days from midnight
        {"20", std::nullopt, 20, 20},
        {"23", std::nullopt, 23, 23},
        {"24", std::nullopt, 24},
        {"9999", std::nullopt, 9999},
        {"10000", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-5", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5x", std::nullopt, std::nullopt},
        {"9e-1", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"0.9.1", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The same text goes to all three parsers. One out of range or malformed must give no
        // value at all, not the nearest allowed one.
        EXPECT_EQ(parseRetention(c.text), c.retention) << '"' << c.text << '"';
        EXPECT_EQ(parseNewPerDay(c.text), c.newPerDay) << '"' << c.text << '"';
        EXPECT_EQ(parseDayStarts(c.text), c.dayStarts) << '"' << c.text << '"';
    }
}

} // namespace
