// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The coach in the real window: a game's letters kept beside its result, the Keys tab of the
// Results dialog, and practice of the weak keys, remembered.
#include "app/ResultsFile.h"
#include "desktop/KeysTab.h"
#include "engine/KeyStats.h"
#include "engine/KeysFile.h"
#include "tests/StagedGame.h"
#include "tests/WindowTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <set>

namespace {

// Plays one game to its end: one word typed right, one with a swap, then fifteen misses.
void PlayAGame(GameWindow& window) {
    GameState& game = window.program->Game;
    staged::NoWords(game);
    window.Type("x "); // starts the game: one extra letter, with no word falling
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 1; }));
    staged::NoWords(game);
    staged::Word(game, 0, "kedi", 5, 300);
    staged::Word(game, 1, "dağ", 5, 300);
    window.Type("kedi dga ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 3; }));
    staged::LastMissAtNextTick(game);
    ASSERT_TRUE(window.PumpUntil([&] { return game.GameOver == 1; }));
    ASSERT_TRUE(window.PumpUntilResultsShown());
}

TEST(WindowCoach, aFinishedGameKeepsItsLettersAndAccuracyBesideItsResult) {
    GameWindow window;
    window.Start();
    PlayAGame(window);
    const auto keys = ReadKeys(window.KeysPath, window.program->WordFile());
    ASSERT_EQ(keys.size(), 1u);
    const KeyStats stats(keys);
    const LetterStats* g = stats.Find(U'ğ');
    ASSERT_NE(g, nullptr);
    ASSERT_NE(stats.Find(U'k'), nullptr);
    ASSERT_NE(stats.Find(U'x'), nullptr);
    EXPECT_EQ(g->Wrong, 1); // dga for dağ: a swap of a and ğ
    EXPECT_EQ(g->OftenTypedInstead, U'a');
    EXPECT_EQ(stats.Find(U'k')->Right, 1);
    EXPECT_EQ(stats.Find(U'x')->Extra, 1);
    const auto results = ReadResults(window.ResultsPath);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Accuracy);
    EXPECT_DOUBLE_EQ(*results[0].Accuracy, 100.0 * 5 / 8); // k e d i d of x k e d i d g a
}

// The Keys tab draws the chosen keyboard with each key's numbers on hover, and the layout
// chosen there is remembered.
TEST(WindowCoach, theKeysTabShowsTheWeakKeysAndRemembersTheLayout) {
    GameWindow window("dağlar şeker kapı yollar\n");
    window.Start();
    for (int i = 0; i < 3; ++i) {
        KeyTally tally;
        tally.Letter(U'ğ')->Right = 6;
        tally.Letter(U'ğ')->Wrong = 4;
        tally.Confused(U'ğ', U'g')->Count = 4;
        tally.Letter(U'e')->Right = 20;
        AppendKeys(window.KeysPath,
                   KeepTally(tally, "2026-12-01 09:00:00", window.program->WordFile()));
    }
    AppendResult(window.ResultsPath, GameResult{.When = "2026-12-01 09:00:00",
                                                .Difficulty = 1400,
                                                .WordList = window.program->WordFile(),
                                                .CorrectWpm = 10});
    QStringList tabs;
    QString layoutShown;
    QString hover;
    QString advice;
    DialogHandler handler([&](QWidget* dialog) {
        if (auto* tabWidget = dialog->findChild<QTabWidget*>())
            for (int i = 0; i < tabWidget->count(); ++i)
                tabs << tabWidget->tabText(i);
        if (auto* layouts = dialog->findChild<QComboBox*>("KeysLayout")) {
            layoutShown = layouts->currentText();
            layouts->setCurrentIndex(layouts->findText("German"));
        }
        if (auto* keyboard = dialog->findChild<desktop::Keyboard*>("Keyboard"))
            hover = keyboard->HoverOf("Ü") + "|" + keyboard->HoverOf("E");
        if (auto* label = dialog->findChild<QLabel*>("KeysAdvice"))
            advice = label->text();
        static_cast<QDialog*>(dialog)->reject();
    });
    window.MenuItem("Resul")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return handler.Handled > 0; }));
    EXPECT_EQ(tabs, QStringList({"Progress", "Last games", "Keys"}));
    EXPECT_EQ(layoutShown, "Turkish Q"); // guessed from the list's ğ, ş and ı
    EXPECT_TRUE(advice.startsWith("You miss 13 % of your letters: slow down")) // 4 of 30
        << advice.toStdString();
    // German has ü but the player never met it; e was never missed.
    EXPECT_TRUE(hover.startsWith("|E: 0 % missed")) << hover.toStdString();
    EXPECT_EQ(window.Settings.Values["KeyboardLayout"], "German");
}

TEST(WindowCoach, practiseWeakKeysIsAMenuChoiceRememberedBetweenRuns) {
    {
        GameWindow window;
        window.Start();
        QAction* practise = window.MenuItem("&Practise");
        ASSERT_NE(practise, nullptr);
        EXPECT_FALSE(practise->isChecked());
        practise->trigger();
        ASSERT_TRUE(window.PumpUntil([&] { return practise->isChecked(); }));
        EXPECT_EQ(window.Settings.Values["PractiseWeakKeys"], "1");
    }
    GameWindow next;
    next.Settings.Values = {{"PractiseWeakKeys", "1"}};
    next.Start();
    EXPECT_TRUE(next.MenuItem("&Practise")->isChecked());
    PlayAGame(next); // nothing is known of the list's keys yet: a plain game
    // From its end on, the menu names the letters the next game practises.
    EXPECT_TRUE(next.MenuItem("&Practise")->text().startsWith("&Practise weak keys: "))
        << next.MenuItem("&Practise")->text().toStdString();
    GameState& game = next.program->Game;
    next.Key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(next.PumpUntil([&] { return game.GameOver == 0 && game.Started == 0; }));
    ASSERT_TRUE(next.PumpUntil([&] { return game.OnScreen > 0; })); // the new game ticks
    PlayAGame(next);
    const auto results = ReadResults(next.ResultsPath);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].Practice);
    EXPECT_TRUE(results[1].Practice);
}

// Under a finished game no tick runs: the menu names the letters as soon as practice is turned
// on, and again as soon as the next game has ended.
TEST(WindowCoach, theMenuNamesThePractisedLettersUnderAFinishedGame) {
    GameWindow window;
    window.Start();
    PlayAGame(window);
    ASSERT_NE(window.program->Game.GameOver, 0);
    QAction* practise = window.MenuItem("&Practise");
    practise->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return practise->isChecked(); }));
    EXPECT_TRUE(practise->text().startsWith("&Practise weak keys: "))
        << practise->text().toStdString();
    EXPECT_NE(window.program->Game.GameOver, 0);
    practise->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return !practise->isChecked(); }));
    EXPECT_EQ(practise->text(), "&Practise weak keys");
}

// Learn letters, remembered on: only words of the six most frequent letters fall, the menu
// names them, and the Keys tab tells what comes next.
TEST(WindowCoach, learnLettersPlaysOnlyWordsOfTheLettersUnlocked) {
    GameWindow window("tears stare rates eaten tread denser aside noise zeta near\n");
    window.Settings.Values = {{"LearnLetters", "1"}, {"Difficulty", "300"}}; // words fall sooner
    window.Start();
    EXPECT_TRUE(window.MenuItem("Lear&n")->isChecked());
    const std::set<std::string> fallen = window.PumpUntilWordsFall(4);
    ASSERT_GE(fallen.size(), 4u);
    const std::set<std::string> allowed = {"tears", "stare", "rates", "eaten", "near"};
    for (const std::string& word : fallen)
        EXPECT_TRUE(allowed.count(word)) << word;
    EXPECT_EQ(window.MenuItem("Lear&n")->text(), "Lear&n letters: e, a, r, s, t, n");

    PlayAGame(window); // the Keys tab comes with the first game kept
    std::string learning;
    DialogHandler handler([&](QWidget* dialog) {
        if (auto* label = dialog->findChild<QLabel*>("KeysLearning"))
            learning = label->text().toStdString();
        static_cast<QDialog*>(dialog)->reject();
    });
    window.MenuItem("Resul")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return handler.Handled > 0; }));
    EXPECT_EQ(learning.substr(0, learning.find('\n')),
              "Learning letters: e, a, r, s, t, n; next: d");

    window.MenuItem("Lear&n")->trigger(); // off: every word may fall again
    ASSERT_TRUE(window.PumpUntil([&] { return !window.MenuItem("Lear&n")->isChecked(); }));
    EXPECT_EQ(window.MenuItem("Lear&n")->text(), "Lear&n letters");
    EXPECT_EQ(window.Settings.Values["LearnLetters"], "0");
}

TEST(WindowCoach, theResultsTableShowsTheWordListsFolderOnHover) {
    GameWindow window;
    window.Start();
    AppendResult(window.ResultsPath, GameResult{.When = "2026-12-01 09:00:00",
                                                .Difficulty = 1400,
                                                .WordList = "/home/ann/tr/KLAVIRUN.DAT",
                                                .CorrectWpm = 10});
    QString tip;
    DialogHandler handler([&](QWidget* dialog) {
        if (auto* table = dialog->findChild<QTableWidget*>("ResultsTable"))
            tip = table->item(0, table->columnCount() - 1)->toolTip();
        static_cast<QDialog*>(dialog)->reject();
    });
    window.MenuItem("Resul")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return handler.Handled > 0; }));
    EXPECT_EQ(tip, "/home/ann/tr");
}

} // namespace
