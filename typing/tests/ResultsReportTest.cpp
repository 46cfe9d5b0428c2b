// What the kept results say: the personal best line and the Results dialog's contents.
#include "ResultsReport.h"

#include <gtest/gtest.h>

namespace {

GameResult Game(const char* when, int difficulty, double correctWpm) {
    return GameResult{when, difficulty, "/usr/share/klavirun/KLAVIRUN.DAT", 15, 20, 30, correctWpm};
}

TEST(ResultsReport, theBestLineComparesWithEarlierGamesOfTheSameDifficulty) {
    const std::vector<GameResult> earlier{Game("2026-12-01 09:00:00", 1400, 20.0),
                                          Game("2026-12-01 10:00:00", 1400, 25.04),
                                          Game("2026-12-01 11:00:00", 300, 60.0)};
    struct Case {
        const char* Name;
        std::vector<GameResult> Earlier;
        int Difficulty;
        double CorrectWpm;
        const char* Expected;
    };
    const Case cases[] = {
        {"below the best", earlier, 1400, 22.0, "Your best on Easy: correct WPM=25.0"},
        {"above the best", earlier, 1400, 26.0, "A new best on Easy: correct WPM=26.0!"},
        {"equal as shown is no new best", earlier, 1400, 25.03,
         "Your best on Easy: correct WPM=25.0"},
        {"other difficulties do not count", earlier, 700, 1.0,
         "A new best on Medium: correct WPM=1.0!"},
        {"the first game ever", {}, 300, 0.0, "A new best on Hard: correct WPM=0.0!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BestLine(c.Earlier, c.Difficulty, c.CorrectWpm), c.Expected) << c.Name;
}

TEST(ResultsReport, theViewHasASeriesPerDifficultyPlayedAndTheNewestGamesFirst) {
    std::vector<GameResult> results;
    for (int i = 0; i < 600; ++i) {
        char when[32];
        std::snprintf(when, sizeof when, "2026-%02d-%02d 12:00:00", 1 + i / 60, 1 + i % 28);
        results.push_back(Game(when, i % 2 ? 300 : 1400, i));
    }
    const ResultsView view = MakeResultsView(results);
    ASSERT_EQ(view.Series.size(), 2u);
    EXPECT_EQ(view.Series[0].Name, "Easy");
    EXPECT_EQ(view.Series[1].Name, "Hard");
    EXPECT_EQ(view.Series[0].Points.size(), 300u);
    EXPECT_EQ(view.Series[0].Points.front().Value, 0);
    EXPECT_EQ(view.Series[1].Points.back().Value, 599);
    ASSERT_EQ(view.Rows.size(), TableGames);
    EXPECT_EQ(view.Rows[0][5], "599.0");
    EXPECT_EQ(view.Rows[0][6], "KLAVIRUN.DAT");
    EXPECT_EQ(view.Rows.back()[5], std::to_string(600 - TableGames) + ".0");
}

TEST(ResultsReport, localTimesBecomeSecondsInDateOrder) {
    const auto a = SecondsSinceEpoch("2026-12-31 23:59:59");
    const auto b = SecondsSinceEpoch("2027-01-01 00:00:00");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*b - *a, 1);
    EXPECT_FALSE(SecondsSinceEpoch("yesterday"));
}

} // namespace
