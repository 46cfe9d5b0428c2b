// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/EngineFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SpeedCase {
    int OnScreen;
    int MaxOnScreen;
    int Period;
    int Ticks;
    std::vector<int> Timers; // periods the timer was restarted with
};

// Fewer than four words falling while more than five are allowed: 50 ms faster per tick,
// never below 51 ms.
const SpeedCase SpeedCases[] = {
    {3, 6, 1400, 1, {1350}},
    {0, 6, 1400, 3, {1350, 1300, 1250}}, // the words added meanwhile stay below four
    {4, 6, 1400, 1, {}},
    {3, 5, 1400, 1, {}},
    {3, 29, 300, 1, {250}},
    {0, 6, 100, 1, {51}},
    {0, 6, 51, 2, {51, 51}},
};

TEST_F(EngineTest, tickSpeedsUpWhileFewWordsFallAndStopsAt51Ms) {
    for (const SpeedCase& c : SpeedCases) {
        Engine.ResetGame();
        Services.TimerPeriods.clear();
        for (int i = 0; i < c.OnScreen; ++i) {
            Place(i, ("word" + std::to_string(i)).c_str());
        }
        Game.MaxOnScreen = c.MaxOnScreen;
        Game.TickPeriod = c.Period;
        for (int i = 0; i < c.Ticks; ++i) {
            Engine.GameTick();
        }
        EXPECT_EQ(Services.TimerPeriods, c.Timers) << c.OnScreen << " of " << c.MaxOnScreen;
        EXPECT_EQ(Game.TickPeriod, c.Timers.empty() ? c.Period : c.Timers.back());
    }
}

struct PlacementCase {
    int ClientWidth;
    int CharWidth;
    int X;
};

// Seed 1 draws 16838 first, so X starts as 16838 % ClientWidth + 1 and the three-letter word
// is then pulled left by CharWidth * 4 when it would cross the right edge.
const PlacementCase PlacementCases[] = {
    {400, 0, 39}, {400, 8, 39}, {40, 0, 39}, {40, 2, 31}, // 39 + 8 > 40
    {30, 8, 1},                                           // 9 - 32 < 1
    {1, 0, 1},    {0, 8, 1}, // a minimized window has no width to divide by
};

TEST_F(EngineTest, newWordIsPlacedInsideTheClientAndFallsAtOnce) {
    for (const PlacementCase& c : PlacementCases) {
        Engine.ResetGame();
        Words.SeedRandom(1);
        Game.ClientWidth = c.ClientWidth;
        Game.CharWidth = c.CharWidth;
        Game.ClientHeight = 300;
        Engine.GameTick();
        const WordSlot& slot = Game.Slots[0];
        EXPECT_EQ(slot.X, c.X) << "width " << c.ClientWidth << ", character " << c.CharWidth;
        EXPECT_EQ(slot.Y, 300 - 1 - 11);
        EXPECT_EQ(std::strlen(slot.Text.data()), 3u) << slot.Text.data();
        EXPECT_EQ(Game.OnScreen, 1);
    }
}

TEST_F(EngineTest, newWordTakesTheLowestFreeSlot) {
    Place(0, "alpha");
    Place(1, "bravo");
    Place(3, "delta");
    Game.MaxOnScreen = 5;
    Engine.GameTick();
    EXPECT_NE(Game.Slots[2].X, 0);
    EXPECT_EQ(Game.Slots[4].X, 0);
    EXPECT_EQ(Game.OnScreen, 4);
    EXPECT_EQ(Services.Repaints, 1);
    EXPECT_EQ(Services.StartedFalling, 1); // told once its word is there
    EXPECT_EQ(Services.LastStartedFalling, 2);
}

// The slot being filled already counts as in use with the word it carried before, so that
// word cannot come back into it straight away.
TEST_F(EngineTest, slotStaysFreeWhenNoWordCanBeHad) {
    struct Case {
        const char* File;
        const char* Previous;
        bool Filled;
    } cases[] = {
        {nullptr, "", false},
        {"cat\n", "CAT", false},
        {"cat\n", "", true},
    };
    for (const Case& c : cases) {
        GameState game;
        std::string path =
            c.File ? Dir.Write("ONEWORD.DAT", Repeat(c.File, 50)) : Dir.PathOf("MISSING.DAT");
        WordSource words(path);
        words.OpenWordSource();
        GameEngine engine(game, words, Services);
        engine.ResetGame();
        std::strcpy(game.Slots[0].Text.data(), c.Previous);
        engine.GameTick();
        EXPECT_EQ(game.Slots[0].X != 0, c.Filled) << (c.File ? c.File : "no file") << c.Previous;
        EXPECT_EQ(game.OnScreen, c.Filled ? 1 : 0);
        if (!c.Filled) {
            EXPECT_STREQ(game.Slots[0].Text.data(), c.Previous);
        }
    }
}

// The window is told once that nothing can ever fall from this file, so that the player can
// choose another; a good file is never reported, even while its only word is falling.
TEST_F(EngineTest, aFileWithoutAUsableWordIsReportedOncePerOpening) {
    struct Case {
        const char* Name;
        std::string File;
        int Reports;
    } cases[] = {
        {"punctuation only", Repeat("Hello, world. (mouse)\n", 50), 1},
        {"empty", "", 1},
        {"one word", Repeat("keyboard\n", 50), 0},
        {"three-letter words", ThreeLetterWords, 0},
    };
    for (const Case& c : cases) {
        GameState game;
        FakeServices services;
        WordSource words(Dir.Write("WORDS.DAT", c.File));
        GameEngine engine(game, words, services);
        for (int opening = 1; opening <= 2; ++opening) {
            ASSERT_TRUE(words.OpenWordSource());
            engine.RestartGame();
            game.MaxOnScreen = 29;
            for (int tick = 0; tick < 60; ++tick) {
                engine.GameTick();
            }
            EXPECT_EQ(services.NoUsableWordCount, c.Reports * opening) << c.Name;
        }
    }
}

struct BottomCase {
    int Started;
    int SoundOn;
    int Missed;
    int Beeps;
};

// Words reaching the bottom count only once the player has started; the beep follows Sound.
const BottomCase BottomCases[] = {
    {0, 1, 0, 0},
    {1, 1, 3, 3},
    {1, 0, 3, 0},
};

TEST_F(EngineTest, wordsReachingTheBottomCountAsMissesOnlyOutsideTheDemo) {
    for (const BottomCase& c : BottomCases) {
        Engine.ResetGame();
        Services.Beeps.clear();
        Game.Started = c.Started;
        Game.SoundOn = c.SoundOn;
        Place(0, "alpha", 10 + 11); // one line above the bottom: stays
        Place(1, "bravo", 10 + 10);
        Place(2, "charlie", 11);
        Place(3, "delta", 10);
        Game.MaxOnScreen = 4;
        Engine.GameTick();
        EXPECT_EQ(Game.Missed, c.Missed);
        EXPECT_EQ(Game.OnScreen, 1);
        EXPECT_EQ(Game.Slots[0].Y, 10);
        EXPECT_EQ(Game.Slots[1].X, 0);
        std::vector<std::pair<int, int>> beeps(static_cast<std::size_t>(c.Beeps), {400, 10});
        EXPECT_EQ(Services.Beeps, beeps);
        EXPECT_EQ(Game.GameOver, 0);
    }
}

// The free slot's old word counts as falling, so a list of one word would refuse its only word
// for ever once it had fallen; in such a list it no longer counts, and words keep falling, one
// at a time.
TEST_F(EngineTest, aListOfOneWordKeepsFallingOneAtATime) {
    for (const char* list : {"banana banana banana banana\n", "kızlar KIZLAR kızlar kızlar\n"}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(Words.OpenWordSource(Dir.Write("ONE.DAT", list)));
        Engine.ResetGame();
        int added = 0;
        for (int tick = 0; tick < 200; ++tick) {
            Engine.GameTick();
            int falling = 0;
            for (const WordSlot& slot : Game.Slots) {
                falling += slot.X != 0;
                added += slot.X != 0 && slot.Y == Game.ClientHeight - 1 - (Game.CharHeight + 1);
            }
            EXPECT_LE(falling, 1);
        }
        EXPECT_GE(added, 4); // a word takes 36 ticks to fall 400 pixels
    }
}

TEST_F(EngineTest, fifteenthMissEndsTheGameAndLeavesLaterSlotsUnmoved) {
    Game.Started = 1;
    Game.Missed = 13;
    Services.Now = TimeOfDay{10, 20, 30, 0};
    Place(0, "alpha", 10);
    Place(1, "bravo", 200);
    Place(2, "charlie", 10);
    Place(3, "delta", 10);
    Place(4, "echo", 10);
    Game.MaxOnScreen = 5;
    Engine.GameTick();
    EXPECT_EQ(Game.Missed, 15);
    EXPECT_EQ(Game.GameOver, 1);
    EXPECT_EQ(Game.EndTime, 10 * 3600 + 20 * 60 + 30); // the game's time stops here
    EXPECT_EQ(Game.OnScreen, 3);
    EXPECT_EQ(Game.Slots[1].Y, 189);
    EXPECT_EQ(Game.Slots[3].X, 20);
    EXPECT_EQ(Game.Slots[3].Y, 10);
    EXPECT_EQ(Game.Slots[4].Y, 10);
}

// Glyphs stay within a character's height of the baseline and a character's width a letter.
bool Covered(const FakeServices& services, const WordSlot& word, const GameState& game) {
    const int length = static_cast<int>(std::strlen(word.Text.data()));
    const ScreenBox glyphs{word.X, word.Y - game.CharHeight, word.X + game.CharWidth * length,
                           word.Y + game.CharHeight};
    return std::any_of(services.Boxes.begin(), services.Boxes.begin() + services.BoxCount,
                       [&](const ScreenBox& box) {
                           return box.Left <= glyphs.Left && box.Bottom <= glyphs.Bottom &&
                                  box.Right >= glyphs.Right && box.Top >= glyphs.Top;
                       });
}

// Through whole games of falling and landing words, each tick repaints the places every word
// left and reached, one box a word; the first tick of a game and its last repaint everything.
TEST_F(EngineTest, tickRepaintsWhereWordsWereAndAre) {
    Game.ClientHeight = 100; // a word lands after eight ticks
    for (int game = 0; game < 2; ++game) {
        Engine.RestartGame();
        Game.Started = 1;
        Services.WholeRepaints = 0;
        Engine.GameTick();
        EXPECT_EQ(Services.WholeRepaints, 1) << "the first tick of game " << game;
        int landed = 0;
        while (Game.GameOver == 0) {
            const auto before = Game.Slots;
            Engine.GameTick();
            if (Game.GameOver != 0)
                break;
            EXPECT_EQ(Services.WholeRepaints, 1);
            std::size_t words = 0;
            for (std::size_t i = 0; i < Game.Slots.size(); ++i) {
                if (before[i].X != 0) {
                    EXPECT_TRUE(Covered(Services, before[i], Game)) << before[i].Text.data();
                }
                if (Game.Slots[i].X != 0) {
                    EXPECT_TRUE(Covered(Services, Game.Slots[i], Game))
                        << Game.Slots[i].Text.data();
                }
                words += before[i].X != 0 || Game.Slots[i].X != 0;
                landed += before[i].X != 0 && Game.Slots[i].X == 0;
            }
            EXPECT_EQ(Services.BoxCount, words);
        }
        EXPECT_EQ(Services.WholeRepaints, 2) << "the tick that ends game " << game;
        EXPECT_GE(landed, 14);
    }
}

TEST_F(EngineTest, tickDoesNothingWhilePausedOrOver) {
    struct Case {
        int Paused;
        int GameOver;
    } cases[] = {{1, 0}, {0, 1}, {1, 1}};
    for (const Case& c : cases) {
        Engine.ResetGame();
        Services.Repaints = 0;
        Services.TimerPeriods.clear();
        Place(0, "alpha", 10);
        Game.MaxOnScreen = 6;
        Game.Paused = c.Paused;
        Game.GameOver = c.GameOver;
        Engine.GameTick();
        EXPECT_EQ(Game.Slots[0].Y, 10);
        EXPECT_EQ(Game.OnScreen, 1);
        EXPECT_EQ(Game.Slots[1].X, 0);
        EXPECT_EQ(Services.Repaints, 0);
        EXPECT_TRUE(Services.TimerPeriods.empty());
    }
}

TEST_F(EngineTest, focusPausesAndResumesTheGame) {
    Engine.GameFocus(false);
    EXPECT_EQ(Game.Paused, 1);
    Engine.GameTick();
    EXPECT_EQ(Services.Repaints, 0);
    Engine.GameFocus(true);
    EXPECT_EQ(Game.Paused, 0);
    Engine.GameTick();
    EXPECT_EQ(Services.Repaints, 1);
}

} // namespace
