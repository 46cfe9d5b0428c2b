// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Commands through the accelerator keys and the menu of the real window.
#include "tests/WindowTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// One way a Ctrl command can reach the window. The letter is not part of it: the test pairs each
// form with Key_C and then Key_S, and Name goes into the trace so that a failure tells which form
// broke.
struct KeyForm {
    const char* Name;
    Qt::KeyboardModifiers Modifiers;
    const char* Text; // what the key types; capital without Shift is Caps Lock on
};

// Text is written for the C key; the S round swaps it. There are four forms, so a setting flipped
// once by each ends where it began: 0, 1, 0, 1, 0.
const KeyForm CtrlForms[] = {
    {"Ctrl", Qt::ControlModifier, ""},
    {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, ""},
    {"Ctrl with Caps Lock", Qt::ControlModifier, "C"},
    {"Ctrl+Shift with Caps Lock", Qt::ControlModifier | Qt::ShiftModifier, "c"},
};

TEST(WindowCommands, everyFormOfCtrlCAndCtrlSFlipsItsSettingAndCheckMark) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    for (const KeyForm& form : CtrlForms) {
        SCOPED_TRACE(form.Name);
        const int caseBefore = game.RespectCase;
        QString text = QString::fromUtf8(form.Text);
        window.Key(Qt::Key_C, form.Modifiers, text);
        ASSERT_TRUE(window.PumpUntil([&] { return game.RespectCase != caseBefore; }));
        EXPECT_EQ(window.MenuItem("Respect")->isChecked(), game.RespectCase != 0);

        const int soundBefore = game.SoundOn;
        // Only the Caps Lock forms carry text, and it must match the key pressed: "C" becomes "S",
        // "c" becomes "s", and an empty text stays empty.
        if (!text.isEmpty())
            text = text == "C" ? "S" : "s";
        window.Key(Qt::Key_S, form.Modifiers, text);
        ASSERT_TRUE(window.PumpUntil([&] { return game.SoundOn != soundBefore; }));
        EXPECT_EQ(window.MenuItem("&Sound")->isChecked(), game.SoundOn != 0);
    }
    // A plain "c" is a typed letter, not a command.
    window.Type("c");
    // Nothing is expected to change in RespectCase, so there is no condition to wait for; handling
    // what is queued is enough.
    window.PumpPending();
    EXPECT_EQ(game.RespectCase, 0);
    // Had the text of a Ctrl form also been typed, it would stand before this "c".
    EXPECT_STREQ(game.Typed.data(), "c");
}

TEST(WindowCommands, choosingADifficultyMovesTheCheckAndTheTickPeriod) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;

    window.MenuItem("&Medium")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return game.Difficulty == 700; }));
    EXPECT_EQ(game.TickPeriod, 700);
    EXPECT_TRUE(window.MenuItem("&Medium")->isChecked());
    EXPECT_FALSE(window.MenuItem("&Easy")->isChecked());

    // The same kind of choice through its accelerator; the check mark must follow the key just as
    // it follows the menu.
    window.Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(window.PumpUntil([&] { return game.Difficulty == 300; }));
    EXPECT_TRUE(window.MenuItem("&Hard")->isChecked());
    EXPECT_FALSE(window.MenuItem("&Medium")->isChecked());

    // The checked item chosen again stays checked; choosing never unchecks by itself.
    window.MenuItem("&Hard")->trigger();
    window.PumpPending();
    EXPECT_TRUE(window.MenuItem("&Hard")->isChecked());
    // One timer for Ctrl+H and one for the menu: choosing the difficulty already in force still
    // carries out the command.
    EXPECT_EQ(std::count(window.services.Events.begin(), window.services.Events.end(), "timer 300"),
              2);
}

TEST(WindowCommands, theAboutBoxPausesTheGameUntilItIsClosed) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    ASSERT_EQ(game.Paused, 0);
    // The game is handed over so that what is seen of the box includes whether the game stood
    // paused meanwhile.
    BoxCloser closer(window.services, &game);
    window.Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(window.PumpUntil([&] { return !closer.Seen.empty(); }));
    EXPECT_EQ(closer.Seen[0].Title, "About Klavirun");
    EXPECT_TRUE(closer.Seen[0].GamePaused);
    const std::string text = closer.Seen[0].Text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_TRUE(text.starts_with("Klavirun allows you to practice your typing"));
    EXPECT_TRUE(text.ends_with("\n Thank you for trying KLAVIRUN!"));
    // The main window gets the focus back, and with it the game goes on.
    EXPECT_TRUE(window.PumpUntil([&] { return game.Paused == 0; }));
}

TEST(WindowCommands, restartFromTheMenuKeepsTheSettingsAndStartsADemo) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    // Both settings are moved away from their starting values first, or a restart that reset them
    // would go unnoticed.
    window.Key(Qt::Key_M, Qt::ControlModifier);
    window.Key(Qt::Key_C, Qt::ControlModifier);
    // The space submits "x" as a word, which gives the restart a count to clear.
    window.Type("x ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 1; }));
    window.MenuItem("&Restart")->trigger();
    // The count falling back to 0 shows that the restart has been handled, so the checks below
    // look at the new game.
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 0; }));
    EXPECT_EQ(game.Started, 0);
    EXPECT_EQ(game.Difficulty, 700);
    EXPECT_EQ(game.RespectCase, 1);
    EXPECT_TRUE(window.MenuItem("&Medium")->isChecked());
    EXPECT_TRUE(window.MenuItem("Respect")->isChecked());
}

} // namespace
