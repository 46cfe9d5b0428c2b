// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine with a deck of lesson pairs: the shown word falls, its meaning removes it, and each
// outcome of a started game reaches the deck, never one of the demonstration.
#include "LessonDeck.h"

#include "EngineFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// EV shows, HOUSE answers; KEDI shows, CAT answers.
class TwoPairs : public LessonDeck {
public:
    // Pairs alternate from 0 whatever the slots hold, so the first word to fall is EV, the second
    // KEDI, the third EV again.
    int NextPair(std::span<const WordSlot>) override { return Next++ % 2; }
    const char* ShownWord(int pair) const override { return pair == 0 ? "EV" : "KEDI"; }
    const char* Meaning(int pair) const override { return pair == 0 ? "HOUSE" : "CAT"; }
    // The comparison is exact, so a test must type the meaning in capitals.
    bool Answers(int pair, const char* typed) const override {
        return std::string(typed) == (pair == 0 ? "HOUSE" : "CAT");
    }
    void Outcome(int pair, bool typedInTime) override { Outcomes.emplace_back(pair, typedInTime); }

    int Next = 0;
    std::vector<std::pair<int, bool>> Outcomes;
};

// The engine gets a pointer to Deck, so the tests read in Deck.Outcomes what the engine reported
// during play.
class LessonEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine.PlayLessons(&Deck);
    }
    // A slot with X at 0 is empty even if its Text still holds an old word, so both are checked.
    // The result is -1 when the word is not on screen.
    int SlotShowing(const char* word) const {
        for (std::size_t i = 0; i < Game.Slots.size(); ++i) {
            if (Game.Slots[i].X != 0 && std::string(Game.Slots[i].Text.data()) == word) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    TwoPairs Deck;
};

TEST_F(LessonEngineTest, theShownWordFallsAndItsMeaningRemovesIt) {
    Engine.GameTick();
    Engine.GameTick();
    ASSERT_GE(SlotShowing("EV"), 0);
    ASSERT_GE(SlotShowing("KEDI"), 0);

    // The return key ends the word, so EV is really judged as an answer before HOUSE is typed.
    Type("EV\r");
    EXPECT_GE(SlotShowing("EV"), 0) << "the shown word itself is no answer";
    Type("HOUSE\r");
    EXPECT_EQ(SlotShowing("EV"), -1);
    EXPECT_EQ(Game.RightWords, 1);
    EXPECT_EQ(Deck.Outcomes, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(LessonEngineTest, aLandedWordIsItsPairsOutcomeOnlyOnceTheGameHasStarted) {
    Engine.GameTick(); // EV falls in the demonstration
    for (int tick = 0; tick < 60; ++tick) {
        Engine.GameTick();
    }
    EXPECT_TRUE(Deck.Outcomes.empty()) << "the demonstration counts nothing";

    Press('x'); // the first key starts the game
    // The starting key must not stay behind as the beginning of a typed word.
    Game.Typed[0] = '\0';
    // The loop stops at the first outcome; the limit of 60 ticks keeps it from running forever if
    // none comes.
    for (int tick = 0; tick < 60 && Deck.Outcomes.empty(); ++tick) {
        Engine.GameTick();
    }
    ASSERT_FALSE(Deck.Outcomes.empty());
    EXPECT_FALSE(Deck.Outcomes.front().second) << "a word that lands is not typed in time";
}

TEST_F(LessonEngineTest, aLandedWordShowsItsMeaningWhereItLandedForAMoment) {
    Engine.GameTick(); // EV falls, alone
    // No further word may join, so EV is the one that lands. Its X is read now because the slot no
    // longer shows the word after landing.
    Game.MaxOnScreen = 0;
    const int x = Game.Slots[static_cast<std::size_t>(SlotShowing("EV"))].X;
    while (SlotShowing("EV") >= 0) {
        Engine.GameTick();
    }
    EXPECT_STREQ(Game.Landed.Text.data(), "HOUSE");
    EXPECT_EQ(Game.Landed.X, x);
    EXPECT_EQ(Game.Landed.Y, Game.CharHeight);
    // Only the first BoxCount entries of Boxes are in use. The box sought begins left of the
    // meaning and reaches below its Y.
    const bool repainted = std::any_of(
        Services.Boxes.begin(), Services.Boxes.begin() + Services.BoxCount,
        [&](const ScreenBox& box) { return box.Left < x && box.Bottom < Game.CharHeight; });
    EXPECT_TRUE(repainted) << "its place is painted";

    // The two steps test the exact limit: one millisecond short of MeaningShownMs the meaning is
    // still there, at MeaningShownMs it is gone.
    Services.NowMs += MeaningShownMs - 1;
    Engine.GameTick();
    EXPECT_NE(Game.Landed.X, 0);
    Services.NowMs += 1;
    Engine.GameTick();
    EXPECT_EQ(Game.Landed.X, 0) << "gone after a moment";
}

} // namespace
