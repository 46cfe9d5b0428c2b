// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The falling words said: Options > Speak words, Hear and type for a word list, and the Hear
// mode of a tutor dictionary, whose words show as dots and are practice, not reviews.
#include "WindowTestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using Said = std::vector<std::pair<std::string, Language>>;

void Record(GameWindow& window, Said& said) {
    window.program->Speak = [&said](const std::string& text, Language language) {
        said.emplace_back(text, language);
    };
}

bool IsListWord(const std::string& word) {
    return std::string(" keyboard letters window typewriter practice alphabet melody garden "
                       "falling ")
               .find(' ' + word + ' ') != std::string::npos;
}

TEST(WindowSpeech, speakWordsSaysEachFallingWordAndIsRemembered) {
    GameWindow window;
    window.Settings.Values["Difficulty"] = "300";
    window.Start();
    Said said;
    Record(window, said);
    ASSERT_TRUE(window.PumpUntil([&] { return window.program->Game.OnScreen >= 2; }));
    EXPECT_TRUE(said.empty()); // off until chosen: words fall unsaid

    window.MenuItem("Spea")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return said.size() >= 2; }));
    for (const auto& [word, language] : said) {
        EXPECT_TRUE(IsListWord(word)) << word;
        EXPECT_EQ(language, Language::English);
    }
    EXPECT_TRUE(window.MenuItem("Spea")->isChecked());
    EXPECT_EQ(window.Settings.Values["SpeakWords"], "1");
}

TEST(WindowSpeech, hearAndTypeShowsEachWordAsDotsSaysItAndTakesItTyped) {
    GameWindow window("ağaç ağaç ağaç ağaç\n");
    window.Settings.Values["Difficulty"] = "300";
    window.Start();
    Said said;
    Record(window, said);
    GameState& game = window.program->Game;
    window.MenuItem("Hear")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return !said.empty() && Falls(game, "ağaç"); }));
    EXPECT_EQ(said[0], (std::pair<std::string, Language>{"ağaç", Language::Turkish}));
    EXPECT_EQ(game.Hearing, 1);
    EXPECT_EQ(window.Settings.Values["HearAndType"], "1");

    game.Paused = 1; // hold the words where they are
    std::vector<TextAt> dots;
    for (const WordSlot& slot : game.Slots)
        if (slot.X != 0)
            dots.push_back({slot.X, slot.Y, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"});
    const QImage painted = GrabClient(window.ClientWidget());
    EXPECT_EQ(DifferentPixels(painted, ExpectedClient(painted.size(), dots)), 0);
    game.Paused = 0;
    window.Type("ağaç ");
    EXPECT_TRUE(window.PumpUntil([&] { return game.RightWords == 1; }));
}

// The fifth mode of the Lessons dialog: the Turkish word is said and typed.
TEST(WindowSpeech, theHearModeOfADictionarySaysTheTurkishWord) {
    GameWindow window(DictionaryRecord("1", "KEDI", "CAT"));
    window.Settings.Values["Difficulty"] = "300";
    window.Start();
    Said said;
    Record(window, said);
    GameState& game = window.program->Game;
    ASSERT_TRUE(window.PumpUntil([&] { return window.MenuItem("&Lessons")->isEnabled(); }));
    EXPECT_FALSE(window.MenuItem("Hear")->isEnabled()); // the dictionary's modes have it

    DialogHandler hear([](QWidget* dialog) {
        dialog->findChildren<QRadioButton*>().at(4)->setChecked(true);
        static_cast<QDialog*>(dialog)->accept();
    });
    window.MenuItem("&Lessons")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return !said.empty(); }));
    EXPECT_EQ(said[0], (std::pair<std::string, Language>{"kedi", Language::Turkish}));
    EXPECT_EQ(game.Hearing, 1);
    EXPECT_EQ(window.Settings.Values["Lessons" + window.program->WordFile()], "hear-tr;437;");
    window.Type("kedi ");
    EXPECT_TRUE(window.PumpUntil([&] { return game.RightWords == 1; }));
}

} // namespace
