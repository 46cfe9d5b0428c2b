// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The results chart's time axis: the span shown around the games and how its labels read.
#include "desktop/ChartTime.h"

#include <gtest/gtest.h>

namespace {

constexpr double Minute = 60;
constexpr double Day = 86400;

TEST(ChartTime, theMarginGrowsWithTheSpanOfTheGames) {
    struct Case {
        const char* Name;
        double Span;           // from the first game to the last
        double ExpectedMargin; // on each side
        TimeLabel Labels;
    };
    const Case cases[] = {
        {"one game", 0, 5 * Minute, TimeLabel::Clock},
        {"five games within ten minutes", 10 * Minute, 5 * Minute, TimeLabel::Clock},
        {"an evening of three hours", 180 * Minute, 18 * Minute, TimeLabel::Clock},
        {"a month", 30 * Day, 3 * Day, TimeLabel::Day},
        {"a year", 365 * Day, 36.5 * Day, TimeLabel::Month},
    };
    const double first = 1.8e9;
    for (const Case& c : cases) {
        const TimeSpan span = ChartTimeSpan(first, first + c.Span);
        EXPECT_DOUBLE_EQ(first - span.First, c.ExpectedMargin) << c.Name;
        EXPECT_DOUBLE_EQ(span.Last - (first + c.Span), c.ExpectedMargin) << c.Name;
        EXPECT_EQ(TimeLabelFor(span), c.Labels) << c.Name;
    }
}

TEST(ChartTime, aPauseOfMoreThanAWeekBreaksTheLine) {
    const double first = 1.8e9;
    EXPECT_FALSE(BreaksLine(first, first + 10 * Minute));
    EXPECT_FALSE(BreaksLine(first, first + 7 * Day));
    EXPECT_TRUE(BreaksLine(first, first + 7 * Day + 1));
    EXPECT_TRUE(BreaksLine(first, first + 90 * Day)); // a three-month pause
}

} // namespace
