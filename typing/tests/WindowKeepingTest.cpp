// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What outlasts a game in the real window: the result kept with the best beside it, the
// Results dialog, and the settings remembered between runs.
#include "app/ResultsFile.h"
#include "desktop/ResultsChart.h"
#include "engine/KeysFile.h"
#include "tests/StagedGame.h"
#include "tests/WindowTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// A result in which only the date, the difficulty and the correct WPM vary. Its word list is not
// the one the window plays, so a test that wants the result to count for the window's list must
// overwrite WordList.
GameResult Kept(const char* when, int difficulty, double correctWpm) {
    return GameResult{.When = when,
                      .Difficulty = difficulty,
                      .WordList = "/lists/a.txt",
                      .Missed = 15,
                      .Right = 30,
                      .Wpm = 40,
                      .CorrectWpm = correctWpm};
}

// Brings a started game to its fifteenth miss at the next tick: 30 words typed, 20 right, in
// two minutes of the fixed clock.
void EndAtNextTick(GameWindow& window) {
    GameState& game = window.program->Game;
    // The clock is set before the first key and moved only once the game has started, so that the
    // start is taken at 10:00 and the end at 10:02. Two minutes turn 30 words typed into 15.0 WPM
    // and 20 right ones into 10.0.
    window.services.FixedTime = TimeOfDay{10, 0, 0, 0};
    window.Type("x");
    ASSERT_TRUE(window.PumpUntil([&] { return game.Started == 1; }));
    window.services.FixedTime = TimeOfDay{10, 2, 0, 0};
    staged::Typed(game, 30, 20);
    staged::NoWords(game);
    staged::Word(game, 0, "keyboard", 5, 300);
    staged::LastMissAtNextTick(game);
}

// Of the three results written beforehand only the 12.5 shares both the difficulty and the word
// list of the game played. The 99.0 on Easy and the 80.0 with another list are higher, so a best
// that overlooked either would show the wrong figure. The game itself reaches 10.0, less than
// 12.5, and so sets no new best.
TEST(WindowKeeping, aFinishedGameIsKeptOnceAndItsBestShowsUnderTheStatedLines) {
    GameWindow window;
    GameResult hard = Kept("2026-12-01 09:00:00", 300, 12.5);
    hard.WordList = window.program->WordFile();
    GameResult easy = Kept("2026-12-01 09:05:00", 1400, 99.0);
    easy.WordList = window.program->WordFile();
    AppendResult(window.ResultsPath, hard);
    AppendResult(window.ResultsPath, easy);
    AppendResult(window.ResultsPath, Kept("2026-12-01 09:10:00", 300, 80.0));
    window.Start();
    GameState& game = window.program->Game;
    window.Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(window.PumpUntil([&] { return game.Difficulty == 300; }));
    EndAtNextTick(window);
    ASSERT_TRUE(window.PumpUntil([&] { return game.GameOver == 1; }));
    ASSERT_TRUE(window.PumpUntilResultsShown());

    const std::vector<GameResult> kept = ReadResults(window.ResultsPath);
    // Three results from before and one from the game; a game kept twice would make five.
    ASSERT_EQ(kept.size(), 4u);
    // This stamp is not taken from FixedTime, which measures the game and stands at 10:02 by now.
    EXPECT_EQ(kept[3].When, "2026-12-16 20:00:00");
    EXPECT_EQ(kept[3].Difficulty, 300);
    EXPECT_EQ(kept[3].WordList, window.program->WordFile());
    EXPECT_EQ(kept[3].Missed, 15);
    EXPECT_EQ(kept[3].Right, 20);
    EXPECT_DOUBLE_EQ(kept[3].Wpm, 15.0);
    EXPECT_DOUBLE_EQ(kept[3].CorrectWpm, 10.0);
    EXPECT_EQ(kept[3].Accuracy, 0.0); // nothing was submitted
    EXPECT_FALSE(kept[3].Practice);
    // The earlier results were added to the results file alone, so the single entry here is the
    // game's own.
    EXPECT_EQ(ReadKeys(window.KeysPath, window.program->WordFile()).size(), 1u);

    // The three stated lines where they always were, the best (Hard's with this list, not
    // Easy's nor another list's) below them.
    QWidget* client = window.ClientWidget();
    // Heights count upward from the bottom edge: the first line lies 60 pixels under the top, and
    // subtracting a step of two character heights moves each further line down.
    const int top = client->height() - 60;
    const int step = 2 * game.CharHeight;
    const QImage expected = ExpectedClient(
        client->size(),
        {{10, top, "That's 15 words. You got 20 words right, "},
         {10, top - step, "and your WPM=15.0, correct WPM=10.0"},
         {10, top - 2 * step, "Select \"Restart\" for another game."},
         {10, top - 3 * step, "Your best on Hard with KLAVIRUN.DAT: correct WPM=12.5."},
         {10, top - 4 * step, "Accuracy 0.0 %."}});
    EXPECT_EQ(DifferentPixels(GrabClient(client), expected), 0);
    // Each line fits the window's default width of 640 pixels.
    const QFontMetrics metrics(client->font());
    // The 10 added is the left edge at which the lines are drawn. The text measured is a long case
    // that this game does not show itself.
    EXPECT_LT(metrics.horizontalAdvance("A new best on Medium with PROGRAMMING.DAT: correct "
                                        "WPM=100.0!") +
                  10,
              640);
    EXPECT_LT(metrics.horizontalAdvance("Accuracy 100.0 %, practising weak keys.") + 10, 640);
}

// A results file that cannot be written is reported once a run; the game and its figures go on.
// Plays two games to their end on Hard; the message boxes they showed.
std::vector<SeenBox> TwoGames(GameWindow& window) {
    window.Start();
    GameState& game = window.program->Game;
    window.Key(Qt::Key_H, Qt::ControlModifier);
    // One closer spans both rounds, so a report repeated after the second game would appear as a
    // second entry.
    BoxCloser closer(window.services);
    for (int round = 0; round < 2; ++round) {
        // The second round depends on this: GameOver is still 1 from the first game, and the wait
        // for the end would otherwise be met at once.
        window.Key(Qt::Key_R, Qt::ControlModifier);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(window.PumpUntil([&] { return game.GameOver == 0 && game.Started == 0; }));
        EndAtNextTick(window);
        EXPECT_TRUE(window.PumpUntil([&] { return game.GameOver == 1; }));
        EXPECT_TRUE(window.PumpUntilResultsShown());
    }
    return closer.Seen;
}

TEST(WindowKeeping, resultsThatCannotBeKeptAreReportedOnceARun) {
    GameWindow window;
    // A plain file stands where a directory is needed, so making a directory under it fails
    // whatever rights the user running the test has.
    const std::string blocker = window.Directory.Write("not a directory", "x");
    window.ResultsPath = blocker + "/klavirun/results";
    // The program takes its paths when it is made, so the changed ResultsPath needs a new one, put
    // in place before TwoGames starts the window.
    window.program = std::make_unique<Program>(window.handles, window.services,
                                               window.Directory.PathOf("KLAVIRUN.DAT"),
                                               Keeping{&window.Settings, window.ResultsPath});
    const std::vector<SeenBox> seen = TwoGames(window);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Text.starts_with("Cannot keep the results in " + window.ResultsPath + "\n"))
        << seen[0].Text;
    EXPECT_TRUE(seen[0].Text.ends_with(" (making the directory " + blocker + "/klavirun)"))
        << seen[0].Text;
}

// Without a home directory nothing is written anywhere (not into /.config), and the player is
// told once.
TEST(WindowKeeping, withoutAHomeDirectoryNothingIsKeptAndThePlayerIsToldOnce) {
    // An empty optional marks a variable that was not set, as distinct from one set to an empty
    // text: the first stays unset afterwards, the second is put back.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        // The value is copied before unsetenv, as the pointer from getenv need not stay valid
        // after it.
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    const std::unique_ptr<SettingsStore> settings = MakeUserSettings();
    const Keeping keeping = UserKeeping(settings.get());
    // The environment is put back as soon as both calls are done, before the checks and the
    // window, so that the lack of a home reaches only those two calls.
    for (const auto& [name, value] : saved)
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
    EXPECT_EQ(settings, nullptr);
    EXPECT_EQ(keeping.ResultsFile, "");
    EXPECT_EQ(keeping.KeysFile, "");

    GameWindow window;
    // This keeping has no settings store and two empty paths, which is how the program learns that
    // there is nowhere to write.
    window.program = std::make_unique<Program>(window.handles, window.services,
                                               window.Directory.PathOf("KLAVIRUN.DAT"), keeping);
    const std::vector<SeenBox> seen = TwoGames(window);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Text.starts_with("Cannot keep your settings and results")) << seen[0].Text;
    EXPECT_EQ(window.program->Game.GameOver, 1); // the game played on
}

TEST(WindowKeeping, theResultsDialogListsTheGamesAndChartsEachDifficultyPlayed) {
    GameWindow window;
    // Written oldest first, while the row checked below is the last of them: the table puts the
    // newest game on top.
    const GameResult games[] = {
        Kept("2026-12-01 09:00:00", 1400, 10), Kept("2026-12-02 09:00:00", 300, 30),
        Kept("2026-12-03 09:00:00", 1400, 12), Kept("2026-12-04 09:00:00", 1400, 15)};
    for (const GameResult& game : games)
        AppendResult(window.ResultsPath, game);
    window.Start();
    // Stays -1 if the table is not found, and the wait below then fails instead of comparing empty
    // lists.
    int rows = -1;
    QStringList series;
    QStringList firstRow;
    std::vector<bool> rightAligned;
    // Everything is copied out while the dialog is open, because the handler closes it at its end
    // and the checks come later.
    DialogHandler handler([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "WinResultsDialog");
        if (auto* table = dialog->findChild<QTableWidget*>("ResultsTable")) {
            rows = table->rowCount();
            for (int column = 0; column < table->columnCount(); ++column) {
                firstRow << table->item(0, column)->text();
                rightAligned.push_back(table->item(0, column)->textAlignment() & Qt::AlignRight);
            }
        }
        // The chart shown first: correct WPM.
        if (auto* charts = dialog->findChild<QStackedWidget*>("Charts"))
            series = static_cast<desktop::ResultsChart*>(charts->currentWidget())->SeriesNames();
        static_cast<QDialog*>(dialog)->reject();
    });
    window.MenuItem("Resul")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return handler.Handled > 0 && rows >= 0; }));
    EXPECT_EQ(rows, 4);
    // Three games on Easy and one on Hard make two series; Medium was not played and gets none.
    EXPECT_EQ(series, QStringList({"Easy", "Hard"}));
    // The date loses its seconds and the list its folder. The 15.0 is the correct WPM given to
    // Kept, and the empty cells belong to figures it leaves unset.
    EXPECT_EQ(firstRow, QStringList({"2026-12-04 09:00", "Easy", "15", "30", "40.0", "15.0", "", "",
                                     "", "a.txt"}));
    // The figures line up by their units; date, difficulty and list name read from the left.
    EXPECT_EQ(rightAligned,
              std::vector<bool>({false, false, true, true, true, true, true, true, false, false}));
    // The game goes on once the dialog is closed.
    EXPECT_TRUE(window.PumpUntil([&] { return window.program->Game.Paused == 0; }));
}

TEST(WindowKeeping, rememberedSettingsAreInForceAndCheckedFromTheStart) {
    GameWindow window;
    // The values have to be there before Start. Sound off and case respected are the opposite of
    // what a window without remembered settings begins with.
    window.Settings.Values = {{"Difficulty", "700"}, {"Sound", "0"}, {"RespectCase", "1"}};
    window.Start();
    const GameState& game = window.program->Game;
    EXPECT_EQ(game.Difficulty, 700);
    // The period has to follow the remembered difficulty although no command has chosen it in this
    // run.
    EXPECT_EQ(game.TickPeriod, 700);
    EXPECT_EQ(game.SoundOn, 0);
    EXPECT_EQ(game.RespectCase, 1);
    EXPECT_FALSE(window.MenuItem("&Easy")->isChecked());
    EXPECT_TRUE(window.MenuItem("&Medium")->isChecked());
    EXPECT_FALSE(window.MenuItem("&Sound")->isChecked());
    EXPECT_TRUE(window.MenuItem("Respect")->isChecked());
}

TEST(WindowKeeping, eachChangeOfASettingIsRememberedAtOnce) {
    GameWindow window;
    window.Start();
    const GameState& game = window.program->Game;
    window.Key(Qt::Key_H, Qt::ControlModifier);
    window.Key(Qt::Key_S, Qt::ControlModifier);
    window.Key(Qt::Key_C, Qt::ControlModifier);
    // Keys are handled in the order sent, so once the last one has taken effect the other two have
    // as well.
    ASSERT_TRUE(window.PumpUntil([&] { return game.RespectCase == 1; }));
    const std::map<std::string, std::string> expected{
        {"Difficulty", "300"},
        {"RespectCase", "1"},
        {"Sound", "0"},
        {"WordList", window.program->WordFile()}}; // a list named by the caller
    // The whole map is compared, so a setting stored without having been changed would fail the
    // test too.
    EXPECT_EQ(window.Settings.Values, expected);
}

} // namespace
