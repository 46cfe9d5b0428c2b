// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A tutor dictionary in the real window: read after the first paint, its lessons and mode
// chosen in Options > Lessons... and remembered, and its games kept with what was played.
#include "app/ResultsFile.h"
#include "tests/StagedGame.h"
#include "tests/WindowTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

const std::string TwoLessons =
    DictionaryRecord("1", "EV", "HOUSE") + DictionaryRecord("2", "KEDI", "CAT");

// Ticks the lessons of these rows alone (none: every lesson) and the mode of that index.
std::function<void(QWidget*)> Pick(std::vector<int> rows, int mode) {
    return [rows, mode](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "WinLessonsDialog");
        auto* every = dialog->findChild<QCheckBox*>("EveryLesson");
        auto* lessons = dialog->findChild<QListWidget*>("Lessons");
        ASSERT_NE(every, nullptr);
        ASSERT_NE(lessons, nullptr);
        every->setChecked(rows.empty());
        for (int row = 0; row < lessons->count(); ++row)
            lessons->item(row)->setCheckState(std::find(rows.begin(), rows.end(), row) != rows.end()
                                                  ? Qt::Checked
                                                  : Qt::Unchecked);
        dialog->findChildren<QRadioButton*>().at(mode)->setChecked(true);
        static_cast<QDialog*>(dialog)->accept();
    };
}

TEST(WindowLessons, theTickedLessonsPlayInTheChosenModeAndAreRememberedForTheDictionary) {
    GameWindow window(TwoLessons);
    window.Settings.Values["Difficulty"] = "300"; // words fall sooner
    window.Start();
    GameState& game = window.program->Game;
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "EV") || Falls(game, "KEDI"); }));
    ASSERT_TRUE(window.MenuItem("&Lessons")->isEnabled());

    DialogHandler handler(Pick({1}, 3)); // lesson 2, the English word shown
    window.MenuItem("&Lessons")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "CAT"); }));
    EXPECT_FALSE(Falls(game, "EV"));
    EXPECT_FALSE(Falls(game, "HOUSE"));
    EXPECT_EQ(window.Settings.Values["Lessons" + window.program->WordFile()], "en-tr;437;2");
    window.Type("kedi ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.RightWords == 1; }));
    window.ShutDown();

    // The next run plays the same.
    GameWindow next(TwoLessons);
    next.Settings.Values["Lessons" + next.program->WordFile()] = "en-tr;437;2";
    next.Settings.Values["Difficulty"] = "300";
    next.Start();
    EXPECT_TRUE(next.PumpUntil([&] { return Falls(next.program->Game, "CAT"); }));
    EXPECT_FALSE(Falls(next.program->Game, "EV"));
}

// The dialog lists the code pages by place; the game keeps and plays one by its number.
TEST(WindowLessons, theCodePageInPlayIsShownAndTheOneChosenIsPlayedAndRemembered) {
    GameWindow window(TwoLessons);
    window.Settings.Values["Lessons" + window.program->WordFile()] = "tr-en;857;";
    window.Settings.Values["Difficulty"] = "300";
    window.Start();
    GameState& game = window.program->Game;
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "EV") || Falls(game, "KEDI"); }));

    for (const auto& [shown, chosen, remembered] :
         {std::tuple{1, 0, "tr-en;437;"}, std::tuple{0, 1, "tr-en;857;"}}) {
        int seen = -1;
        DialogHandler handler([&, chosen = chosen](QWidget* dialog) {
            auto* pages = dialog->findChild<QComboBox*>("CodePage");
            ASSERT_NE(pages, nullptr);
            seen = pages->currentIndex();
            pages->setCurrentIndex(chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        window.MenuItem("&Lessons")->trigger();
        ASSERT_TRUE(window.PumpUntil([&, remembered = remembered] {
            return window.Settings.Values["Lessons" + window.program->WordFile()] == remembered;
        }));
        EXPECT_EQ(seen, shown) << remembered;
    }
}

TEST(WindowLessons, lessonsWithoutAPairAreRefusedAndTheGameGoesOnAsItWas) {
    GameWindow window(TwoLessons + DictionaryRecord("3", "BOS", ""));
    window.Settings.Values["Difficulty"] = "300";
    window.Start();
    GameState& game = window.program->Game;
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "EV") || Falls(game, "KEDI"); }));
    for (const std::vector<int>& rows : {std::vector<int>{2}, std::vector<int>{-1}}) {
        BoxCloser closer(window.services);
        // Lesson 3's one record has no meaning; nothing ticked takes no lesson.
        DialogHandler handler(Pick(rows, 2));
        window.MenuItem("&Lessons")->trigger();
        ASSERT_TRUE(window.PumpUntil([&] { return !closer.Seen.empty(); }));
        EXPECT_EQ(closer.Seen[0].Text, "The lessons chosen of " + window.program->WordFile() +
                                           " hold no pair to play.\n"
                                           "The game goes on with the lessons it had.");
    }
    EXPECT_EQ(window.Settings.Values.count("Lessons" + window.program->WordFile()), 0u);
    window.Type("house ");
    EXPECT_TRUE(window.PumpUntil([&] { return game.RightWords == 1 || Falls(game, "KEDI"); }));
}

// The menu offers what applies: the lessons and due words for a dictionary whose meanings are
// typed, practice of weak keys for a word list.
TEST(WindowLessons, theMenuOffersWhatAppliesToTheWordsInPlay) {
    GameWindow window(TwoLessons);
    const std::string words = window.Directory.Write("words.txt", "quokka wombat numbat\n");
    window.Start();
    ASSERT_TRUE(window.PumpUntil([&] { return window.MenuItem("&Lessons")->isEnabled(); }));
    EXPECT_TRUE(window.MenuItem("&Due words")->isEnabled());
    EXPECT_TRUE(window.MenuItem("&Due words")->isChecked());
    EXPECT_FALSE(window.MenuItem("&Practise")->isEnabled());

    window.MenuItem("&Due words")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return !window.MenuItem("&Due words")->isChecked(); }));
    EXPECT_EQ(window.Settings.Values["DueWordsFirst"], "0");

    DialogHandler copy(Pick({}, 0)); // copy the Turkish words: no reviews, no due words
    window.MenuItem("&Lessons")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return !window.MenuItem("&Due words")->isEnabled(); }));
    EXPECT_TRUE(window.MenuItem("&Lessons")->isEnabled());
}

// Learn letters with a dictionary whose meanings are typed: the letters are those of the answers
// (a e o s n t, the six most frequent of TEA, SEA, OCEAN, EAST, SNOW, DOG), not of the Turkish
// words shown, and only the pairs with an answer of them fall.
TEST(WindowLessons, learnLettersTeachesTheLettersOfTheAnswersTyped) {
    GameWindow window(DictionaryRecord("1", "CAY", "TEA") +
                      DictionaryRecord("1", "DERYA", "SEA/OCEAN") +
                      DictionaryRecord("1", "DOGU", "EAST") + DictionaryRecord("1", "KAR", "SNOW") +
                      DictionaryRecord("1", "KOPEK", "DOG"));
    window.Settings.Values = {{"LearnLetters", "1"}, {"Difficulty", "300"}};
    window.Start();
    ASSERT_TRUE(window.PumpUntil([&] { return window.MenuItem("&Lessons")->isEnabled(); }));
    EXPECT_TRUE(window.MenuItem("Lear&n")->isEnabled());
    GameState& game = window.program->Game;
    const std::set<std::string> fallen = window.PumpUntilWordsFall(3);
    ASSERT_GE(fallen.size(), 3u);
    EXPECT_EQ(fallen, (std::set<std::string>{"CAY", "DERYA", "DOGU"}));
    EXPECT_EQ(window.MenuItem("Lear&n")->text(), "Lear&n letters: a, e, o, s, n, t");
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "CAY"); }));
    window.Type("tea ");
    EXPECT_TRUE(window.PumpUntil([&] { return game.RightWords == 1; }));
}

// The results line of a lesson game names its lessons and mode; practice of weak keys, which
// chooses a word list's words, has no part in it.
TEST(WindowLessons, aLessonGameIsKeptWithItsLessonsAndMode) {
    GameWindow window(TwoLessons);
    window.Settings.Values["Lessons" + window.Directory.PathOf("KLAVIRUN.DAT")] = "tr-en;0;1";
    window.Settings.Values["PractiseWeakKeys"] = "1";
    window.Settings.Values["Difficulty"] = "300";
    window.Start();
    GameState& game = window.program->Game;
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "EV"); }));
    window.Type("x");
    ASSERT_TRUE(window.PumpUntil([&] { return game.Started == 1; }));
    staged::LastMissAtNextTick(game);
    ASSERT_TRUE(window.PumpUntil([&] { return game.GameOver == 1; }));
    ASSERT_TRUE(window.PumpUntilResultsShown());
    const std::vector<GameResult> kept = ReadResults(window.ResultsPath);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].WordList, window.program->WordFile());
    EXPECT_EQ(kept[0].Played, (GameResult::Lessons{"1", PlayMode::TurkishToEnglish}));
    EXPECT_FALSE(kept[0].Practice);
}

// A dictionary whose every pair is left out plays nothing of its records as text: the player is
// told and offered another list.
TEST(WindowLessons, aDictionaryWithNoPairToPlayIsNamedAndAnotherCanBeChosen) {
    GameWindow window(DictionaryRecord("1", "GUNAYDIN", "GOOD MORNING"));
    const std::string words = window.Directory.Write("words.txt", "quokka quokka quokka\n");
    BoxCloser closer(window.services);
    DialogHandler handler([&](QWidget* dialog) {
        auto* files = static_cast<QDialog*>(dialog);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(words));
        files->done(QDialog::Accepted);
    });
    window.Start();
    ASSERT_TRUE(window.PumpUntil([&] { return window.program->WordFile() == words; }));
    ASSERT_EQ(closer.Seen.size(), 1u);
    EXPECT_TRUE(closer.Seen[0].Text.starts_with("There is no pair to play in " +
                                                window.Directory.PathOf("KLAVIRUN.DAT") + ":"))
        << closer.Seen[0].Text;
    EXPECT_TRUE(window.PumpUntil([&] { return Falls(window.program->Game, "quokka"); }));
}

} // namespace
