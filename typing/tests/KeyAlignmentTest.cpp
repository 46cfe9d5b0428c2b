// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/KeyAlignment.h"

#include "engine/TypingFigures.h"
#include "engine/WordText.h"
#include "tests/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What a tally holds, summed over its letters, with its confusions as "meant>typed" and its
// letters' counts as "letter:right/wrong/missing/extra", both sorted.
struct Summary {
    int Right = 0, Wrong = 0, Missing = 0, Extra = 0;
    std::vector<std::string> Confusions;
    std::vector<std::string> Letters;
};

Summary Summarize(const KeyTally& tally) {
    Summary summary;
    for (const LetterCount& letter : tally.Letters()) {
        if (letter.IsFree()) {
            continue;
        }
        summary.Right += letter.Right;
        summary.Wrong += letter.Wrong;
        summary.Missing += letter.Missing;
        summary.Extra += letter.Extra;
        summary.Letters.push_back(LetterText(letter.Letter) + ":" + std::to_string(letter.Right) +
                                  "/" + std::to_string(letter.Wrong) + "/" +
                                  std::to_string(letter.Missing) + "/" +
                                  std::to_string(letter.Extra));
    }
    for (const Confusion& confusion : tally.Confusions()) {
        if (!confusion.IsFree()) {
            summary.Confusions.push_back(LetterText(confusion.Meant) + ">" +
                                         LetterText(confusion.Typed));
        }
    }
    std::sort(summary.Confusions.begin(), summary.Confusions.end());
    std::sort(summary.Letters.begin(), summary.Letters.end());
    return summary;
}

std::array<WordSlot, SlotCount> SlotsWith(const std::vector<const char*>& words) {
    std::array<WordSlot, SlotCount> slots{};
    std::size_t index = 0;
    for (const char* word : words) {
        std::strncpy(slots[index].Text.data(), word, SlotTextSize - 1);
        slots[index++].X = 10;
    }
    return slots;
}

struct AlignCase {
    const char* Typed;
    const char* Meant;
    Folding Fold;
    int Right, Wrong, Missing, Extra;
    std::vector<std::string> Confusions;
};

TEST(KeyAlignment, countsEachLetterOfATypedWordAgainstTheWordMeant) {
    const std::vector<AlignCase> cases = {
        {"word", "word", Folding::Common, 4, 0, 0, 0, {}},
        {"wprd", "word", Folding::Common, 3, 1, 0, 0, {"o>p"}},        // substitution
        {"wrod", "word", Folding::Common, 2, 2, 0, 0, {"o>r", "r>o"}}, // transposition
        {"wrd", "word", Folding::Common, 3, 0, 1, 0, {}},              // missing letter
        {"worrd", "word", Folding::Common, 4, 0, 0, 1, {}},            // extra letter
        {"wo", "word", Folding::Common, 2, 0, 2, 0, {}},               // given up half-way
        {"", "word", Folding::Common, 0, 0, 4, 0, {}},                 // empty submission
        {"dag", "dağ", Folding::Common, 2, 1, 0, 0, {"ğ>g"}}, // ğ is one letter, g another
        {"dğa", "dağ", Folding::Common, 1, 2, 0, 0, {"a>ğ", "ğ>a"}},
        {"strase", "straße", Folding::Common, 5, 1, 0, 0, {"ß>s"}},
        {"ÖLÇÜ", "ölçü", Folding::Common, 4, 0, 0, 0, {}},           // ÖLÇÜ
        {"KANLIK", "kanlık", Folding::Turkish, 6, 0, 0, 0, {}},      // I is the capital of ı
        {"kanlik", "kanlık", Folding::Turkish, 5, 1, 0, 0, {"ı>i"}}, // and i is not ı
        {"KANLIK", "kanlık", Folding::Common, 5, 1, 0, 0, {"ı>i"}},  // elsewhere I is i
        {"Word", "word", Folding::Common, 4, 0, 0, 0, {}},
        {"Word", "word", Folding::Exact, 3, 1, 0, 0, {"w>W"}},   // Respect Case: W is not w
        {"\xFFwo", "two", Folding::Common, 2, 1, 0, 0, {"t>�"}}, // a stray byte is a letter too
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " for " + c.Meant);
        KeyTally tally;
        WordAligner aligner;
        const auto slots = SlotsWith({c.Meant});
        const std::array<std::int64_t, TypedSize> times{};
        aligner.Record(c.Typed, times.data(), slots, -1, c.Fold, tally);
        const Summary got = Summarize(tally);
        EXPECT_EQ(got.Right, c.Right);
        EXPECT_EQ(got.Wrong, c.Wrong);
        EXPECT_EQ(got.Missing, c.Missing);
        EXPECT_EQ(got.Extra, c.Extra);
        EXPECT_EQ(got.Confusions, c.Confusions);
        EXPECT_EQ(tally.RightLetters, c.Right);
        EXPECT_EQ(tally.RightWordCharacters, 0); // no word was hit
    }
}

TEST(KeyAlignment, countsEachLetterUnderItsOwnName) {
    KeyTally tally;
    WordAligner aligner;
    const auto slots = SlotsWith({"kedi"});
    const std::array<std::int64_t, TypedSize> times{};
    aligner.Record("kkeda", times.data(), slots, -1, Folding::Common, tally);
    // k right, an extra k, e right, d right, i typed as a
    EXPECT_EQ(Summarize(tally).Letters,
              (std::vector<std::string>{"d:1/0/0/0", "e:1/0/0/0", "i:0/1/0/0", "k:1/0/0/1"}));
    EXPECT_EQ(tally.TypedLetters, 5);
}

struct MeantCase {
    const char* Typed;
    std::vector<const char*> Falling;
    int Meant;
};

// A miss is put down to the falling word nearest in edit distance; a tie goes to the lowest slot,
// the order in which the engine searches.
TEST(KeyAlignment, aMissIsMeantForTheNearestFallingWord) {
    const std::vector<MeantCase> cases = {
        {"hause", {"mouse", "house", "horse"}, 1},
        {"hosue", {"horse", "house"}, 1},          // one swap is nearer than two changes
        {"hxuse", {"horse", "house", "hause"}, 1}, // house and hause tie at one: the lower slot
        {"cat", {"elephant", "dog"}, 1},
        {"", {"ant", "bee"}, 0},
        {"anything", {}, -1},
    };
    for (const MeantCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        WordAligner aligner;
        EXPECT_EQ(aligner.MeantSlot(c.Typed, SlotsWith(c.Falling), -1, Folding::Common), c.Meant);
    }
}

TEST(KeyAlignment, aFreeSlotIsNeverMeant) {
    auto slots = SlotsWith({"house", "mouse"});
    slots[0].X = 0;
    WordAligner aligner;
    EXPECT_EQ(aligner.MeantSlot("house", slots, -1, Folding::Common), 1);
    EXPECT_EQ(aligner.MeantSlot("house", slots, 0, Folding::Common), 0); // a hit is the word meant
}

TEST(KeyAlignment, submissionWithNothingFallingIsAllExtra) {
    KeyTally tally;
    WordAligner aligner;
    const std::array<std::int64_t, TypedSize> times{};
    aligner.Record("abc", times.data(), SlotsWith({}), -1, Folding::Common, tally);
    const Summary got = Summarize(tally);
    EXPECT_EQ(got.Extra, 3);
    EXPECT_EQ(tally.TypedLetters, 3);
    EXPECT_EQ(tally.RightLetters, 0);
}

// The engine times keystrokes on the monotonic clock and keeps the gap of each pair of
// neighbouring letters typed right one after the other.
class EngineKeysTest : public EngineTest {
protected:
    void TypeAt(const std::string& text, std::int64_t startMs, std::int64_t stepMs) {
        Services.NowMs = startMs;
        for (char c : text) {
            Press(static_cast<unsigned char>(c));
            Services.NowMs += stepMs;
        }
    }

    const PairCount* PairOf(const char* letters) {
        char32_t pair[2];
        DecodeLetters(letters, pair, 2, Folding::Common);
        for (const PairCount& p : Game.Keys.Pairs()) {
            if (p.First == pair[0] && p.Second == pair[1]) {
                return &p;
            }
        }
        return nullptr;
    }
};

TEST_F(EngineKeysTest, keepsTheTimeBetweenKeystrokesOfEachRightPair) {
    Place(0, "dağ");
    Place(1, "ship");
    TypeAt("dağ", 1000, 100); // the two bytes of ğ come from one key
    Services.NowMs = 2000;
    Press(' ');
    TypeAt("shop ", 5000, 250);
    ASSERT_NE(PairOf("da"), nullptr);
    EXPECT_EQ(PairOf("da")->Timed, 1);
    EXPECT_EQ(PairOf("da")->TotalMs, 100);
    const PairCount* ag = PairOf("ağ");
    ASSERT_NE(ag, nullptr);
    EXPECT_EQ(ag->TotalMs, 100); // from a to the first byte of ğ
    EXPECT_EQ(PairOf("sh")->TotalMs, 250);
    EXPECT_EQ(PairOf("hi")->Missed, 1); // i was typed as o
    EXPECT_EQ(PairOf("ip")->Timed, 0);
    EXPECT_EQ(Game.Keys.TypedLetters, 7);
    EXPECT_EQ(Game.Keys.RightLetters, 6);
    EXPECT_EQ(Game.Keys.RightWordCharacters, 4); // dağ and its space
}

TEST_F(EngineKeysTest, aPauseIsNotThePaceOfAPair) {
    Place(0, "ship");
    TypeAt("sh", 1000, 100);
    TypeAt("ip ", 1100 + WordAligner::PairPauseMs + 1, 100);
    EXPECT_EQ(PairOf("sh")->Timed, 1);
    EXPECT_EQ(PairOf("hi")->Timed, 0);
    EXPECT_EQ(PairOf("hi")->Missed, 0);
}

TEST_F(EngineKeysTest, restartForgetsTheLettersAndAnEndedGameKeepsThem) {
    Place(0, "cat");
    Type("cat ");
    EXPECT_EQ(Game.Keys.RightLetters, 3);
    Place(1, "dog");
    Game.GameOver = 1;
    Type("dog "); // still scores, but the game's letters were kept at its end
    EXPECT_EQ(Game.Keys.RightLetters, 3);
    Engine.RestartGame();
    EXPECT_EQ(Game.Keys.TypedLetters, 0);
}

// Accuracy counts letters, so a swap costs two of five; the standard WPM counts only the words
// typed right, five characters (with the space) to a word.
TEST_F(EngineKeysTest, aGameGivesKeystrokeAccuracyAndStandardWpm) {
    Place(0, "cat");
    Place(1, "horse");
    Type("cat hrose ");
    EXPECT_EQ(Game.Keys.TypedLetters, 8);
    EXPECT_EQ(Game.Keys.RightLetters, 6);
    EXPECT_DOUBLE_EQ(KeystrokeAccuracy(Game.Keys.RightLetters, Game.Keys.TypedLetters), 75.0);
    EXPECT_DOUBLE_EQ(StandardWpm(Game.Keys.RightWordCharacters, 12.0), 4.0);
    EXPECT_DOUBLE_EQ(KeystrokeAccuracy(0, 0), 0.0); // nothing typed
    EXPECT_DOUBLE_EQ(StandardWpm(25, 0.0), 0.0);    // no time
}

} // namespace
