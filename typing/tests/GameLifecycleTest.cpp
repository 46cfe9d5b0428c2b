// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/EngineFixture.h"

#include <vector>

namespace {

// A game in full swing: scored, sped up, words falling, settings changed by the player.
void PlayAWhile(GameState& game) {
    // Each value differs from the one a restart is expected to set, so a field that the restart
    // forgets to touch shows up in the checks.
    game.SoundOn = 0;
    game.RespectCase = 1;
    game.Difficulty = 700;
    game.TickPeriod = 420;
    game.MaxOnScreen = 7;
    game.Missed = 9;
    game.RightWords = 64;
    game.WordsTyped = 80;
    game.Started = 1;
    game.Paused = 1;
    game.GameOver = 1;
    game.StartTime = 1234.0f;
    game.ClientWidth = 640;
    game.ClientHeight = 480;
    game.Typed[0] = 'x';
    game.Typed[1] = '\0';
}

TEST_F(EngineTest, restartKeepsTheSettingsAndStartsANewDemo) {
    PlayAWhile(Game);
    Place(5, "word");
    Engine.RestartGame();
    EXPECT_EQ(Game.SoundOn, 0);
    EXPECT_EQ(Game.RespectCase, 1);
    EXPECT_EQ(Game.Difficulty, 700);
    // The period comes back from Difficulty, 700, and not from the 420 the game had sped up to;
    // the timer is restarted once with it.
    EXPECT_EQ(Game.TickPeriod, 700);
    EXPECT_EQ(Services.TimerPeriods, std::vector<int>{700});
    EXPECT_EQ(Game.MaxOnScreen, 4);
    EXPECT_EQ(Game.OnScreen, 0);
    EXPECT_EQ(Game.Missed, 0);
    EXPECT_EQ(Game.RightWords, 0);
    EXPECT_EQ(Game.WordsTyped, 0);
    EXPECT_EQ(Game.Started, 0);
    EXPECT_EQ(Game.Paused, 0);
    EXPECT_EQ(Game.GameOver, 0);
    EXPECT_EQ(Game.StartTime, 1234.0f);
    EXPECT_EQ(Game.ClientWidth, 400);
    EXPECT_EQ(Game.ClientHeight, 400);
    EXPECT_STREQ(Game.Typed.data(), "");
    // An X of 0 marks the slot as free, whatever text it still holds.
    EXPECT_EQ(Game.Slots[5].X, 0);
    EXPECT_STREQ(Game.Slots[5].Text.data(), "word"); // the duplicate check may still meet it
}

TEST_F(EngineTest, resetTurnsTheSoundBackOnAndLeavesTheDifficulty) {
    PlayAWhile(Game);
    Engine.ResetGame();
    EXPECT_EQ(Game.SoundOn, 1);
    EXPECT_EQ(Game.RespectCase, 1);
    EXPECT_EQ(Game.Difficulty, 700);
    // Unlike RestartGame, a reset sets 1400 whatever the Difficulty, here 700, and leaves the
    // timer alone.
    EXPECT_EQ(Game.TickPeriod, 1400);
    EXPECT_TRUE(Services.TimerPeriods.empty());
}

TEST_F(EngineTest, difficultyTakesEffectInTheRunningGame) {
    for (int period : {300, 700, 1400}) {
        PlayAWhile(Game);
        Place(2, "word");
        // The passes share one list of periods, so without this the second would find {300, 700}.
        Services.TimerPeriods.clear();
        Engine.SetDifficulty(period);
        EXPECT_EQ(Game.Difficulty, period);
        EXPECT_EQ(Game.TickPeriod, period);
        // The word limit drops from 7 back to 4, while the score and the falling word stay.
        EXPECT_EQ(Game.MaxOnScreen, 4);
        EXPECT_EQ(Services.TimerPeriods, std::vector<int>{period});
        EXPECT_EQ(Game.Missed, 9);
        EXPECT_EQ(Game.RightWords, 64);
        EXPECT_EQ(Game.WordsTyped, 80);
        EXPECT_EQ(Game.Started, 1);
        EXPECT_EQ(Game.GameOver, 1);
        EXPECT_EQ(Game.OnScreen, 1);
        EXPECT_EQ(Game.Slots[2].X, 20);
    }
}

TEST_F(EngineTest, wordsAlreadyFallingCountOnceThePlayerStarts) {
    // A tick moves a word down by 11: 21 becomes 10, still in play, and the second tick lands it.
    Place(0, "word", 21);
    Game.MaxOnScreen = 1;
    Engine.GameTick();
    // The keystroke ends the demo between the two ticks; without it the landing would not count as
    // a miss.
    Press('x');
    Engine.GameTick();
    EXPECT_EQ(Game.Missed, 1);
}

TEST_F(EngineTest, secondsOfDayIgnoreHundredths) {
    Services.Now = {23, 59, 59, 99};
    // 23 * 3600 + 59 * 60 + 59 = 86399; rounding the 99 hundredths up would give 86400.
    EXPECT_EQ(Engine.SecondsOfDay(), 86399);
    Services.Now = {0, 0, 0, 50};
    EXPECT_EQ(Engine.SecondsOfDay(), 0);
}

} // namespace
