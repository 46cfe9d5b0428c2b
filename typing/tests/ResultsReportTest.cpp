// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the kept results say: the personal best line and the Results dialog's contents.
#include "app/ResultsReport.h"

#include <gtest/gtest.h>

namespace {

// Accuracy, StandardWpm, Practice and Played are left unset, so a plain Game stands for a record
// kept without them. The empty cells and the empty second chart expected further down rest on
// that.
GameResult Game(const char* when, int difficulty, double correctWpm) {
    return GameResult{.When = when,
                      .Difficulty = difficulty,
                      .WordList = "/usr/share/klavirun/KLAVIRUN.DAT",
                      .Missed = 15,
                      .Right = 20,
                      .Wpm = 30,
                      .CorrectWpm = correctWpm};
}

// The date is the same for each game built here, so the comparisons turn on the list, the
// difficulty and the speed.
GameResult OnList(const char* list, int difficulty, double correctWpm) {
    GameResult game = Game("2026-12-02 09:00:00", difficulty, correctWpm);
    game.WordList = list;
    return game;
}

// The best is that of the difficulty and word list played: a ten-word test file sets no best
// for the other lists.
TEST(ResultsReport, theBestLineComparesWithEarlierGamesOfTheSameDifficultyAndList) {
    // For Easy (1400) with the installed list the best is 25.04, shown as 25.0. The 60.0 is on
    // Hard and the 90.0 on another list: both are higher, so either would surface in the expected
    // text if its filter were dropped.
    const std::vector<GameResult> earlier{
        Game("2026-12-01 09:00:00", 1400, 20.0), Game("2026-12-01 10:00:00", 1400, 25.04),
        Game("2026-12-01 11:00:00", 300, 60.0), OnList("/home/ann/test/ten.txt", 1400, 90.0)};
    const std::string sample = "/usr/share/klavirun/KLAVIRUN.DAT";
    struct Case {
        const char* Name;
        std::vector<GameResult> Earlier;
        GameResult Game;
        const char* Expected;
    };
    // The speed stays below the best, so these cases differ from the first one just by the second
    // line of the text. An accuracy of 93.06 is shown as 93.1, and the standard WPM of 30 does not
    // appear in the line at all.
    GameResult practised = OnList(sample.c_str(), 1400, 22.0);
    practised.Accuracy = 93.06;
    practised.StandardWpm = 30;
    practised.Practice = true;
    GameResult plain = practised;
    plain.Practice = false;
    // The path is the same for each lessons game, so the selection and the mode alone keep their
    // bests apart.
    const auto lessons = [](const char* selection, PlayMode mode, double correctWpm) {
        GameResult game = OnList("/home/ann/VOCARIN.DAT", 1400, correctWpm);
        game.Played = GameResult::Lessons{selection, mode};
        return game;
    };
    // For lessons 1-3, Turkish to English, just the 30 counts. Each faster game differs in one
    // respect: 40 played every lesson (an empty selection), 50 copied Turkish, and 60 has no
    // lessons recorded. A comparison that ignored one of these would print that figure instead of
    // 30.0.
    std::vector<GameResult> lessonGames{
        lessons("1-3", PlayMode::TurkishToEnglish, 30), lessons("", PlayMode::TurkishToEnglish, 40),
        lessons("1-3", PlayMode::CopyTurkish, 50), OnList("/home/ann/VOCARIN.DAT", 1400, 60)};
    // The list is compared by its full path though the text prints just the file name:
    // /home/ann/KLAVIRUN.DAT at 3.0 is a new best beside the 25.04 of the installed file of the
    // same name. A speed of 0.0 sets no best, so with no earlier game the line is empty, while
    // with one the earlier best is still told.
    const Case cases[] = {
        {"below the best", earlier, OnList(sample.c_str(), 1400, 22.0),
         "Your best on Easy with KLAVIRUN.DAT: correct WPM=25.0."},
        {"above the best", earlier, OnList(sample.c_str(), 1400, 26.0),
         "A new best on Easy with KLAVIRUN.DAT: correct WPM=26.0!"},
        {"equal as shown is no new best", earlier, OnList(sample.c_str(), 1400, 25.03),
         "Your best on Easy with KLAVIRUN.DAT: correct WPM=25.0."},
        {"other difficulties do not count", earlier, OnList(sample.c_str(), 700, 1.0),
         "A new best on Medium with KLAVIRUN.DAT: correct WPM=1.0!"},
        {"other lists do not count", earlier, OnList("/home/ann/KLAVIRUN.DAT", 1400, 3.0),
         "A new best on Easy with KLAVIRUN.DAT: correct WPM=3.0!"},
        {"the first game ever",
         {},
         OnList(sample.c_str(), 300, 0.1),
         "A new best on Hard with KLAVIRUN.DAT: correct WPM=0.1!"},
        {"no word right sets no best", {}, OnList(sample.c_str(), 300, 0.0), ""},
        {"no word right beside a best", earlier, OnList(sample.c_str(), 1400, 0.0),
         "Your best on Easy with KLAVIRUN.DAT: correct WPM=25.0."},
        {"with accuracy", earlier, plain,
         "Your best on Easy with KLAVIRUN.DAT: correct WPM=25.0.\nAccuracy 93.1 %."},
        {"the same lessons played the same way", lessonGames,
         lessons("1-3", PlayMode::TurkishToEnglish, 20),
         "Your best on Easy with VOCARIN.DAT, lessons 1-3, Turkish to English: correct "
         "WPM=30.0."},
        {"other lessons, or played otherwise, do not count", lessonGames,
         lessons("7", PlayMode::EnglishToTurkish, 20),
         "A new best on Easy with VOCARIN.DAT, lesson 7, English to Turkish: correct WPM=20.0!"},
        {"every lesson", lessonGames, lessons("", PlayMode::CopyEnglish, 20),
         "A new best on Easy with VOCARIN.DAT, every lesson, copy English: correct WPM=20.0!"},
        {"in practice", earlier, practised,
         "Your best on Easy with KLAVIRUN.DAT: correct WPM=25.0.\nAccuracy 93.1 %, practising "
         "weak keys."},
    };
    // The game judged is passed apart from the earlier ones and is not among them; otherwise it
    // would be compared with itself.
    for (const Case& c : cases)
        EXPECT_EQ(BestLine(c.Earlier, c.Game), c.Expected) << c.Name;
}

TEST(ResultsReport, theViewHasASeriesPerDifficultyPlayedAndTheNewestGamesFirst) {
    std::vector<GameResult> results;
    // The index doubles as the speed, so a figure in the view tells which game it came from: even
    // ones are Easy, odd ones Hard, 300 of each. Months run from 1 to 10 and days from 1 to 28, so
    // each date exists.
    for (int i = 0; i < 600; ++i) {
        char when[32];
        std::snprintf(when, sizeof when, "2026-%02d-%02d 12:00:00", 1 + i / 60, 1 + i % 28);
        results.push_back(Game(when, i % 2 ? 300 : 1400, i));
    }
    // The newest game is the last one kept, not the one with the latest date: game 587 is dated
    // 2026-10-28 and game 599 2026-10-12, yet 599 has to lead the table and end the Hard series.
    const ResultsView view = MakeResultsView(results);
    ASSERT_EQ(view.Charts.size(), 2u);
    const std::vector<ChartSeries>& series = view.Charts[0].Series;
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].Name, "Easy");
    EXPECT_EQ(series[1].Name, "Hard");
    EXPECT_EQ(series[0].Points.size(), 300u);
    EXPECT_EQ(series[0].Points.front().Value, 0);
    EXPECT_EQ(series[1].Points.back().Value, 599);
    EXPECT_TRUE(view.Charts[1].Series.empty()); // games kept before standard WPM was have none
    // The charts take all 600 games, while the table stops at TableGames rows.
    ASSERT_EQ(view.Rows.size(), TableGames);
    EXPECT_EQ(view.Rows[0][5], "599.0");
    EXPECT_EQ(view.Rows[0][6], ""); // nor accuracy
    EXPECT_EQ(view.Rows[0][7], "");
    EXPECT_EQ(view.Rows[0][9], "KLAVIRUN.DAT");
    EXPECT_EQ(view.Tips[0][9], "/usr/share/klavirun"); // the folder, on hover
    // Row r holds game 599 - r, so the last row, r = TableGames - 1, holds game 600 - TableGames.
    EXPECT_EQ(view.Rows.back()[5], std::to_string(600 - TableGames) + ".0");
}

// Practice games are a dotted series of their own in the colour of their difficulty, which is
// the same in every chart; the standard WPM is a figure of its own, in the table and the chart.
TEST(ResultsReport, accuracyStandardWpmAndPracticeAreChartedAndListed) {
    std::vector<GameResult> results{Game("2026-12-01 09:00:00", 1400, 20.0)};
    GameResult game = Game("2026-12-01 10:00:00", 300, 30.0);
    game.Accuracy = 91.25;
    game.StandardWpm = 28;
    game.Practice = true;
    // The vector holds a copy, so the changes to game below leave the practice game as it was.
    // After them game is the plain Hard one, which is used again alone for the colour check.
    results.push_back(game);
    game.When = "2026-12-01 11:00:00";
    game.Practice = false;
    results.push_back(game);
    const ResultsView view = MakeResultsView(results);
    ASSERT_EQ(view.Charts.size(), 2u);
    EXPECT_EQ(view.Charts[0].Name, "correct WPM");
    EXPECT_EQ(view.Charts[1].Name, "standard WPM");
    const std::vector<ChartSeries>& series = view.Charts[0].Series;
    // The order is Easy, Hard, Hard in practice, then accuracy. Hard precedes its practice series
    // although the practice game was played first.
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[1].Name, "Hard");
    EXPECT_EQ(series[2].Name, "Hard, practice");
    EXPECT_TRUE(series[2].Dotted);
    EXPECT_FALSE(series[1].Dotted);
    EXPECT_EQ(series[1].Colour, series[2].Colour);
    EXPECT_NE(series[0].Colour, series[1].Colour);
    EXPECT_EQ(series[3].Name, "Accuracy");
    EXPECT_TRUE(series[3].SecondAxis);
    EXPECT_FALSE(series[0].SecondAxis);
    // Accuracy is one series for all games, in practice or not, so its first point is the practice
    // game's 91.25.
    ASSERT_EQ(series[3].Points.size(), 2u); // the oldest game has none
    EXPECT_DOUBLE_EQ(series[3].Points[0].Value, 91.25);
    // Easy is missing here because its one game has no standard WPM, which moves Hard to the
    // front.
    ASSERT_EQ(view.Charts[1].Series.size(), 3u); // Hard, Hard practice, accuracy
    EXPECT_DOUBLE_EQ(view.Charts[1].Series[0].Points[0].Value, 28);
    // Hard alone keeps Hard's colour.
    EXPECT_EQ(MakeResultsView({game}).Charts[0].Series[0].Colour, series[1].Colour);
    EXPECT_EQ(view.Rows[1][6], "28.0");
    // 91.25 is held exactly in binary, so it lies halfway between two shown figures and goes to
    // the even digit, 91.2 and not 91.3.
    EXPECT_EQ(view.Rows[1][7], "91.2 %");
    EXPECT_EQ(view.Rows[1][8], "practice");
    EXPECT_EQ(view.Rows[0][8], "plain");
    // A game that was never given these figures shows an empty cell, not "plain".
    EXPECT_EQ(view.Rows[2][8], "");
}

// The two times are one second apart across a year's end, so day, month and year all have to
// carry. Checking the difference keeps the test free of the machine's offset from UTC. Text that
// is no date gives an empty result, hence the check before the values are read.
TEST(ResultsReport, localTimesBecomeSecondsInDateOrder) {
    const auto a = SecondsSinceEpoch("2026-12-31 23:59:59");
    const auto b = SecondsSinceEpoch("2027-01-01 00:00:00");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*b - *a, 1);
    EXPECT_FALSE(SecondsSinceEpoch("yesterday"));
}

} // namespace
