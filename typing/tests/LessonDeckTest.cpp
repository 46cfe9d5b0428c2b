// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine with a deck of lesson pairs: the shown word falls, its meaning removes it, and each
// outcome of a started game reaches the deck, never one of the demonstration.
#include "engine/LessonDeck.h"

#include "tests/EngineFixture.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// EV shows, HOUSE answers; KEDI shows, CAT or PUSS answers. Copied, each word answers itself.
class TwoPairs : public LessonDeck {
public:
    int NextPair(std::span<const WordSlot>) override { return Next++ % 2; }
    const char* ShownWord(int pair) const override { return pair == 0 ? "EV" : "KEDI"; }
    const char* Meaning(int pair) const override { return pair == 0 ? "HOUSE" : "CAT"; }
    bool Answers(int pair, const char* typed) const override {
        const auto answers = AnswerTexts(pair);
        return std::any_of(answers.begin(), answers.end(),
                           [&](const char* answer) { return strcasecmp(answer, typed) == 0; });
    }
    bool TypesMeaning() const override { return !Copy; }
    Folding CaseFolding() const override { return Folding::Common; }
    std::span<const char* const> AnswerTexts(int pair) const override {
        static const char* const Ev[] = {"EV"};
        static const char* const Kedi[] = {"KEDI"};
        static const char* const House[] = {"HOUSE"};
        static const char* const Cat[] = {"CAT", "PUSS"};
        if (Copy) {
            return pair == 0 ? std::span<const char* const>(Ev) : Kedi;
        }
        return pair == 0 ? std::span<const char* const>(House) : Cat;
    }
    void Outcome(int pair, bool typedInTime) override { Outcomes.emplace_back(pair, typedInTime); }

    int Next = 0;
    bool Copy = false;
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

// Respect Case holds where the shown word is copied; a meaning is taken as the tutor takes an
// answer, whatever its case.
TEST_F(LessonEngineTest, respectCaseHoldsOnlyWhereTheShownWordIsCopied) {
    struct Case {
        const char* Name;
        bool Copy;
        int RespectCase;
        const char* Typed;
        bool Removed;
    };
    const Case cases[] = {
        {"a copy as shown", true, 1, "EV\r", true},
        {"a copy in other case, case respected", true, 1, "ev\r", false},
        {"a copy in other case", true, 0, "ev\r", true},
        {"a meaning in other case, case respected", false, 1, "house\r", true},
        {"a meaning in other case", false, 0, "house\r", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine.ResetGame();
        Deck.Copy = c.Copy;
        Deck.Next = 0;
        Game.RespectCase = c.RespectCase;
        Engine.GameTick();
        ASSERT_GE(SlotShowing("EV"), 0);
        Type(c.Typed);
        EXPECT_EQ(SlotShowing("EV") < 0, c.Removed);
    }
}

// The letters of a meaning count against the meaning the player meant, the nearest of the
// answers a word takes, not against the word shown.
TEST_F(LessonEngineTest, theLettersTypedCountAgainstTheMeaningMeant) {
    Engine.GameTick();
    Engine.GameTick(); // EV and KEDI fall
    Type("PUSD\r");
    int right = 0;
    int wrong = 0;
    for (const LetterCount& letter : Game.Keys.Letters()) {
        right += letter.Right;
        wrong += letter.Wrong;
    }
    EXPECT_EQ(right, 3) << "P, U and S of PUSS";
    EXPECT_EQ(wrong, 1) << "the last S";
    ASSERT_NE(Game.Keys.Confused(U's', U'd'), nullptr);
    EXPECT_EQ(Game.Keys.Confused(U's', U'd')->Count, 1);
    EXPECT_EQ(Game.Keys.TypedLetters, 4);
}

// A deck's pairs are its own: a word of the deck before, left falling, would be read as a pair
// of the new one.
TEST_F(LessonEngineTest, anotherDeckTakesTheFallingWordsAway) {
    Engine.GameTick();
    Engine.GameTick();
    ASSERT_EQ(Game.OnScreen, 2);
    TwoPairs other;
    other.Copy = true;
    Engine.PlayLessons(&other);
    EXPECT_EQ(Game.OnScreen, 0);
    EXPECT_EQ(SlotShowing("EV"), -1);
    EXPECT_EQ(SlotShowing("KEDI"), -1);
    Engine.GameTick();
    EXPECT_GE(SlotShowing("EV"), 0);
    Type("EV\r");
    EXPECT_EQ(other.Outcomes, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_TRUE(Deck.Outcomes.empty());
}

TEST_F(LessonEngineTest, aCopiedWordThatLandsShowsNoMeaning) {
    Deck.Copy = true;
    Engine.GameTick();
    Game.MaxOnScreen = 0;
    while (SlotShowing("EV") >= 0) {
        Engine.GameTick();
    }
    EXPECT_EQ(Game.Landed.X, 0);
}

} // namespace
