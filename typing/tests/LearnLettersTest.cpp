// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/LearnLetters.h"

#include "engine/WordSource.h"
#include "tests/FixtureFiles.h"
#include "tests/WordDraws.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Letters by frequency in these words and "hey": e 13, a 8, r s t 6, n 4, d 3, i 2, h o y z 1.
const std::vector<std::u32string> Words = {U"tears",  U"stare", U"rates", U"eaten", U"tread",
                                           U"denser", U"aside", U"noise", U"zeta",  U"near"};

// One game in which each letter was typed right count times, reached in ms.
KeptKeys Game(const std::u32string& letters, int count, int ms, int wrong = 0) {
    KeptKeys game;
    for (const char32_t letter : letters) {
        game.Letters.push_back({.Letter = letter, .Right = count, .Wrong = wrong});
        game.Pairs.push_back({.First = U'x',
                              .Second = letter,
                              .Seen = count,
                              .Timed = count,
                              .TotalMs = static_cast<std::int64_t>(count) * ms});
    }
    return game;
}

std::u32string Unlocked(const LearntLetters& learnt) {
    return {learnt.Unlocked.begin(), learnt.Unlocked.end()};
}

TEST(LearnLetters, theFirstSixAreTheMostFrequentAndTheNextFollowsWhenAllAreMastered) {
    const struct {
        const char* Name;
        std::vector<KeptKeys> Games;
        std::u32string Unlocked;
        char32_t Next;
    } cases[] = {
        {"nothing typed yet", {}, U"earstn", U'd'},
        {"fast and sure", {Game(U"earstn", 40, 250)}, U"earstnd", U'i'},
        {"one letter too slow", {Game(U"earstn", 40, 250), Game(U"n", 40, 600)}, U"earstn", U'd'},
        {"one letter missed too often",
         {Game(U"earstn", 40, 250), Game(U"t", 10, 250, 10)},
         U"earstn",
         U'd'},
        {"met too seldom to judge", {Game(U"earstn", 3, 250)}, U"earstn", U'd'},
        {"mastered ahead of time", {Game(U"earstndihoyz", 40, 250)}, U"earstndihoyz", 0},
    };
    std::vector<std::u32string> words = Words;
    words.push_back(U"hey"); // h and y, the rarest
    for (const auto& c : cases) {
        const LearntLetters learnt = LearnLetters::Unlock(words, KeyStats(c.Games));
        EXPECT_EQ(Unlocked(learnt), c.Unlocked) << c.Name;
        EXPECT_EQ(learnt.Next, c.Next) << c.Name;
        EXPECT_FALSE(learnt.Widened) << c.Name;
        EXPECT_EQ(learnt.Progress.size(), learnt.Unlocked.size()) << c.Name;
    }
}

// No word of the six most frequent letters: more letters unlock until enough words play.
TEST(LearnLetters, aListWithTooFewWordsOfTheFirstLettersUnlocksMoreAndSaysSo) {
    const std::vector<std::u32string> words = {U"abcdefu", U"abcdefv", U"abcdefw",
                                               U"abcdefx", U"abcdefy", U"abcdefz"};
    const LearntLetters learnt = LearnLetters::Unlock(words, KeyStats{});
    EXPECT_TRUE(learnt.Widened);
    EXPECT_EQ(Unlocked(learnt), U"abcdefuvw"); // three words, half the list
    EXPECT_EQ(learnt.Next, U'x');
}

// The word source plays only words of the letters learnt, and every one of them.
TEST(LearnLetters, theWordSourcePlaysOnlyWordsOfTheLettersLearnt) {
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", Repeat("Tears stare rates eaten tread denser aside "
                                                       "noise zeta near\n",
                                                       50)));
    ASSERT_TRUE(source.OpenWordSource());
    source.StartWordSource(1, 2, 3);
    const std::vector<std::u32string> sample = source.SampleWords();
    EXPECT_EQ(sample.size(), 10u);
    EXPECT_EQ(LearnLetters::ByFrequency(sample).front(), U'e');
    const std::u32string letters = U"EARTS"; // capitals fold to the letters of the words
    source.SetLearntLetters(std::vector<char32_t>(letters.begin(), letters.end()));
    std::set<std::string> seen;
    for (const std::string& word : DrawWords(source, 300))
        seen.insert(word);
    EXPECT_EQ(seen, (std::set<std::string>{"Tears", "stare", "rates"}));
    source.SetLearntLetters({});
    for (const std::string& word : DrawWords(source, 300))
        seen.insert(word);
    EXPECT_EQ(seen.size(), 10u);
}

} // namespace
