// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Results.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Times are seconds of the day. From 1000 to 1120 is 120 seconds, or 2 minutes, so 30 words typed
// give 30 / 2 = 15.0 and 20 right ones 10.0. From 86390 to 110 passes midnight: 110 - 86390 +
// 86400 is 120 again. A game that ends in the second it began counts as one second long, so 3
// words give 3 * 60 = 180.0.
TEST(ResultLines, figuresCountFromTheFirstKeyToTheEndOfTheGame) {
    struct Case {
        const char* Name;
        float StartTime;
        float EndTime;
        int Missed, Right, Typed;
        const char* Line1;
        const char* Line2;
    };
    const Case cases[] = {
        {"two minutes", 1000, 1120, 15, 20, 30, "That's 15 words. You got 20 words right, ",
         "and your WPM=15.0, correct WPM=10.0"},
        {"ended in the second of the first key", 500, 500, 15, 2, 3,
         "That's 15 words. You got 2 words right, ", "and your WPM=180.0, correct WPM=120.0"},
        {"across midnight", 86390, 110, 15, 20, 30, "That's 15 words. You got 20 words right, ",
         "and your WPM=15.0, correct WPM=10.0"},
        {"nothing typed right", 0, 7, 15, 0, 0, "That's 15 words. You got 0 words right, ",
         "and your WPM=0.0, correct WPM=0.0"},
        {"slow game keeps three characters", 0, 600, 15, 1, 3,
         "That's 15 words. You got 1 words right, ", "and your WPM=0.3, correct WPM=0.1"},
    };
    for (const Case& c : cases) {
        GameState game;
        game.StartTime = c.StartTime;
        game.Missed = c.Missed;
        game.RightWords = c.Right;
        game.WordsTyped = c.Typed;
        game.EndTime = c.EndTime;
        const auto lines = ResultLines(game);
        EXPECT_EQ(lines[0], c.Line1) << c.Name;
        EXPECT_EQ(lines[1], c.Line2) << c.Name;
        EXPECT_EQ(lines[2], "Select \"Restart\" for another game.") << c.Name;
    }
}

// An end before the start gets a day of 86400 seconds added: 0 - 86399 + 86400 = 1. Equal times
// give 1 and not 0, which keeps a division by the elapsed time finite.
TEST(ResultLines, elapsedTimeIsNeverNegativeNorZero) {
    EXPECT_EQ(ElapsedSeconds(100, 100), 1.0f);
    EXPECT_EQ(ElapsedSeconds(86399, 0), 1.0f);
    EXPECT_EQ(ElapsedSeconds(0, 86399), 86399.0f);
    EXPECT_EQ(ElapsedSeconds(43200, 43260), 60.0f);
}

// Ten pixels a byte: a width of 200 holds 20 bytes.
TEST(ResultLines, aLineTooWideForTheWindowBreaksBetweenWords) {
    // The space at a break is dropped, while a space at the end of the whole line stays. "That's
    // 15 words. You" is 20 bytes and just fits in 200; at 190 its last word moves to the next
    // line. A line takes at least one word even when that word is too wide, so a width of 0 still
    // comes to an end. Empty text gives one empty line, not none.
    const struct {
        const char* Name;
        const char* Line;
        int Width;
        std::vector<std::string> Expected;
    } cases[] = {
        {"fits", "and your WPM=15.0", 200, {"and your WPM=15.0"}},
        {"exactly fits", "Select Restart again", 200, {"Select Restart again"}},
        {"breaks at the last space that fits",
         "That's 15 words. You got 20 words right, ",
         200,
         {"That's 15 words. You", "got 20 words right, "}},
        {"a trailing space may pass the width",
         "That's 15 words. You got 2 words right, ",
         190,
         {"That's 15 words.", "You got 2 words", "right, "}},
        {"a word wider than the window stands alone",
         "A new best: correctWPM=123456789012345678901234 today",
         200,
         {"A new best:", "correctWPM=123456789012345678901234", "today"}},
        {"empty", "", 200, {""}},
        {"no width at all", "one two", 0, {"one", "two"}},
    };
    auto widthOf = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
    for (const auto& c : cases)
        EXPECT_EQ(BreakToWidth(c.Line, c.Width, widthOf), c.Expected) << c.Name;
}

} // namespace
