// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using BeepList = std::vector<std::pair<int, int>>;

struct MatchCase {
    int RespectCase;
    const char* Falling;
    const char* Typed;
    bool Matched;
    bool TurkishList = false; // the list's letters are Turkish: I is the capital of ı
};

const MatchCase MatchCases[] = {
    {0, "word", "word", true},
    {0, "word", "Word", true},
    {0, "Word", "WORD", true},
    {1, "word", "Word", false},
    {1, "Word", "Word", true},
    {0, "word", "wor", false},
    {0, "word", "words", false},
    {0, "word", "word\b", false},       // Backspace is stored like any character
    {0, "\xC4pfel", "\xE4pfel", false}, // bytes that are not UTF-8 are never folded
    {0, "Ölçüler", "ölçüler", true},
    {1, "Ölçüler", "ölçüler", false},
    {0, "İstanbul", "ISTANBUL", true}, // elsewhere I pairs with i, and so does İ
    {0, "kanlık", "KANLIK", false},    // and ı is a letter of its own
    {0, "kanlık", "KANLIK", true, true},
    {0, "kanlık", "kanlik", false, true},
    {0, "İstanbul", "istanbul", true, true},
    {0, "İstanbul", "ISTANBUL", false, true},
    {1, "kızlar", "KIZLAR", false, true}, // Respect Case compares exactly everywhere
    {0, "a@b", "a`b", false},             // nor are characters that differ from letters by 0x20
    {0, "word", "", false},
};

TEST_F(EngineTest, submissionMatchesWithOrWithoutRegardToCase) {
    const std::string latin = Dir.Write("LATIN.DAT", ThreeLetterWords);
    const std::string turkish = Dir.Write("TURKCE.DAT", "ağaç kızlar şeker\n");
    for (const MatchCase& c : MatchCases) {
        ASSERT_TRUE(Words.OpenWordSource(c.TurkishList ? turkish : latin));
        Engine.ResetGame();
        Game.RespectCase = c.RespectCase;
        Place(3, c.Falling);
        Type(c.Typed);
        Press('\r');
        std::string name = std::string(c.Falling) + " / " + c.Typed;
        EXPECT_EQ(Game.RightWords, c.Matched ? 1 : 0) << name;
        EXPECT_EQ(Game.Slots[3].X == 0, c.Matched) << name;
        EXPECT_EQ(Game.OnScreen, c.Matched ? 0 : 1) << name;
        EXPECT_EQ(Game.WordsTyped, 1) << name;
        EXPECT_STREQ(Game.Typed.data(), "") << name;
    }
}

TEST_F(EngineTest, matchRemovesTheFirstEqualWordOnlyAndBeeps) {
    Place(1, "word");
    Place(4, "WORD");
    Type("Word ");
    EXPECT_EQ(Game.Slots[1].X, 0);
    EXPECT_NE(Game.Slots[4].X, 0);
    EXPECT_EQ(Services.Beeps, (BeepList{{2000, 40}}));
    Game.SoundOn = 0;
    Type("word ");
    EXPECT_EQ(Game.Slots[4].X, 0);
    EXPECT_EQ(Game.RightWords, 2);
    EXPECT_EQ(Services.Beeps.size(), 1u);
}

// A word typed right vanishes at once; waiting for the tick would let the player type it again.
TEST_F(EngineTest, onlyAMatchRepaintsAtOnce) {
    Place(0, "word");
    Type("nope ");
    EXPECT_EQ(Services.Repaints, 0);
    Type("word ");
    EXPECT_EQ(Services.Repaints, 1);
}

TEST_F(EngineTest, emptySubmissionsAreCountedAndMatchNothing) {
    Place(0, "word");
    Press(' ');
    Press(' ');
    Press('\r');
    EXPECT_EQ(Game.WordsTyped, 3);
    EXPECT_EQ(Game.RightWords, 0);
    EXPECT_EQ(Game.OnScreen, 1);
}

TEST_F(EngineTest, freeSlotsNeverMatch) {
    Place(0, "word");
    Game.Slots[0].X = 0;
    Game.OnScreen = 0;
    Type("word ");
    EXPECT_EQ(Game.RightWords, 0);
    EXPECT_EQ(Game.OnScreen, 0);
}

TEST_F(EngineTest, firstKeyStartsTheGameAndIsKept) {
    Services.Now = {10, 20, 30, 99};
    Press('k');
    EXPECT_EQ(Game.Started, 1);
    EXPECT_EQ(Game.StartTime, 37230.0f); // hundredths are ignored
    EXPECT_STREQ(Game.Typed.data(), "k");
    Services.Now = {11, 0, 0, 0};
    Press('e');
    EXPECT_EQ(Game.StartTime, 37230.0f);
}

TEST_F(EngineTest, onlyKeyDownCharacterMessagesAreHandled) {
    for (unsigned flags : {0x0000u, 0x0040u, 0x0041u, 0x0002u, 0x0004u}) {
        Engine.GameKey(flags, 'x');
        Engine.GameKey(flags, ' ');
    }
    EXPECT_EQ(Game.Started, 0);
    EXPECT_EQ(Game.WordsTyped, 0);
    EXPECT_STREQ(Game.Typed.data(), "");
    Engine.GameKey(0x0001 | 0x0002 | 0x0004, 'x'); // other flags alongside KC_CHAR don't matter
    EXPECT_STREQ(Game.Typed.data(), "x");
}

TEST_F(EngineTest, charactersBeyond255AreDroppedUntilTheSubmission) {
    Type(std::string(300, 'a'));
    EXPECT_EQ(std::string(Game.Typed.data()), std::string(255, 'a'));
    Place(0, "word");
    Type(" word ");
    EXPECT_EQ(Game.RightWords, 1);
    EXPECT_EQ(Game.WordsTyped, 2);
}

TEST_F(EngineTest, keysStillCountAfterTheGameIsOver) {
    Place(2, "word");
    Game.Started = 1;
    Game.GameOver = 1;
    Type("nope word ");
    EXPECT_EQ(Game.RightWords, 1);
    EXPECT_EQ(Game.WordsTyped, 2);
    EXPECT_EQ(Game.GameOver, 1);
}

struct LevelCase {
    int RightWords; // after the match
    int MaxBefore;
    int PeriodBefore;
    int MaxAfter;
    int PeriodAfter;
    bool Speeds; // timer restarted and 4000 Hz beep
};

// One more word on screen every 20 right words (never above 29); every 100 also 20 ms faster
// (never below 50 ms) with the number on screen halved after the rise.
const LevelCase LevelCases[] = {
    {19, 4, 1400, 4, 1400, false}, {20, 4, 1400, 5, 1400, false},   {40, 5, 1400, 6, 1400, false},
    {50, 6, 1400, 6, 1400, false}, {60, 6, 1400, 7, 1400, false},   {80, 7, 1400, 8, 1400, false},
    {100, 8, 1400, 4, 1380, true}, {120, 4, 1380, 5, 1380, false},  {150, 5, 1380, 5, 1380, false},
    {200, 8, 1380, 4, 1360, true}, {20, 29, 1400, 29, 1400, false}, {100, 29, 1400, 14, 1380, true},
    {300, 9, 51, 5, 50, true},     {100, 8, 60, 4, 50, true},
};

TEST_F(EngineTest, levelRulesFollowTheRightWordCount) {
    for (const LevelCase& c : LevelCases) {
        Engine.ResetGame();
        Services.Beeps.clear();
        Services.TimerPeriods.clear();
        Game.RightWords = c.RightWords - 1;
        Game.MaxOnScreen = c.MaxBefore;
        Game.TickPeriod = c.PeriodBefore;
        Place(0, "word");
        Type("word ");
        EXPECT_EQ(Game.MaxOnScreen, c.MaxAfter) << c.RightWords << " right words";
        EXPECT_EQ(Game.TickPeriod, c.PeriodAfter) << c.RightWords << " right words";
        EXPECT_EQ(Services.TimerPeriods,
                  c.Speeds ? std::vector<int>{c.PeriodAfter} : std::vector<int>{})
            << c.RightWords << " right words";
        BeepList beeps{{2000, 40}};
        if (c.Speeds) {
            beeps.emplace_back(4000, 40);
        }
        EXPECT_EQ(Services.Beeps, beeps) << c.RightWords << " right words";
    }
}

} // namespace
