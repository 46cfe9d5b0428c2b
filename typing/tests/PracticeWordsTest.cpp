// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordSource.h"
#include "tests/FixtureFiles.h"
#include "tests/WordDraws.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Half the words hold ğ or ş, the letters practised below; the other half hold neither.
const std::string PracticeText = Repeat("kitap dağlar masa çayır yağış kalem şeker defter kağıt "
                                        "pencere yeşil bahçe doğa kapı ağaç ışık okul\n",
                                        200);

bool HoldsPractisedLetter(const std::string& word) {
    return word.find("ğ") != std::string::npos || word.find("ş") != std::string::npos;
}

double ShareWithPractisedLetters(const std::vector<std::string>& words) {
    int with = 0;
    for (const std::string& word : words) {
        with += HoldsPractisedLetter(word) ? 1 : 0;
    }
    return static_cast<double>(with) / static_cast<double>(words.size());
}

// How often word came with practice against how often without; it must come often enough
// without for the rate to mean something.
double Rate(const std::string& word, const std::vector<std::string>& plainWords,
            const std::vector<std::string>& practiceWords) {
    const auto inPlain = std::count(plainWords.begin(), plainWords.end(), word);
    const auto inPractice = std::count(practiceWords.begin(), practiceWords.end(), word);
    EXPECT_GT(inPlain, 100) << word;
    return static_cast<double>(inPractice) / static_cast<double>(inPlain);
}

const std::array<PracticeLetter, 2> Weak{{{U'ğ', 1}, {U'Ş', 1}}}; // capital Ş folds to ş

// Two word sources on the practice text, started alike: one plain, one practising Weak.
class PracticeWords : public ::testing::Test {
protected:
    // The time of day that seeds both.
    void Start(int hours, int minutes, int seconds) {
        ASSERT_TRUE(plain.OpenWordSource());
        ASSERT_TRUE(practice.OpenWordSource());
        plain.StartWordSource(hours, minutes, seconds);
        practice.StartWordSource(hours, minutes, seconds);
        practice.SetPracticeLetters(Weak);
    }

    TempDir dir;
    const std::string path = dir.Write("KLAVIRUN.DAT", PracticeText);
    WordSource plain{path};
    WordSource practice{path};
};

TEST_F(PracticeWords, wordsWithWeakLettersFallMoreOftenAndOthersStillFall) {
    Start(21, 4, 7);

    const double plainShare = ShareWithPractisedLetters(DrawWords(plain, 4000));
    const double practiceShare = ShareWithPractisedLetters(DrawWords(practice, 4000));
    EXPECT_GT(plainShare, 0.3);
    EXPECT_LT(plainShare, 0.6);
    EXPECT_GT(practiceShare, plainShare + 0.15);
    EXPECT_LT(practiceShare, 0.95); // words without a weak letter still come
}

// Each word against how often it comes without practice, since the search itself favours some
// places of a line: kept a quarter, half and three quarters of the time, so 1 to 2 to 3.
TEST_F(PracticeWords, moreWeakLettersInAWordMakeItMoreLikely) {
    Start(8, 0, 0);
    const std::vector<std::string> plainWords = DrawWords(plain, 8000);
    const std::vector<std::string> practiceWords = DrawWords(practice, 8000);
    auto rate = [&](const std::string& word) { return Rate(word, plainWords, practiceWords); };
    const double none = rate("defter");
    const double one = rate("dağlar");
    const double two = rate("yağış");
    EXPECT_GT(none, 0);
    EXPECT_GT(one, none * 1.5);
    EXPECT_GT(two, one * 1.25);
}

// A letter that weighs a fifth raises its words a fifth as much: kept 0.3 of the time against
// 0.5 for the full weight and 0.25 for none.
TEST_F(PracticeWords, aLighterLetterRaisesItsWordsLess) {
    Start(8, 0, 0);
    const std::array<PracticeLetter, 2> weighed{{{U'ğ', 1}, {U'ş', 0.2}}};
    practice.SetPracticeLetters(weighed);
    const std::vector<std::string> plainWords = DrawWords(plain, 8000);
    const std::vector<std::string> practiceWords = DrawWords(practice, 8000);
    auto rate = [&](const std::string& word) { return Rate(word, plainWords, practiceWords); };
    const double none = rate("defter");
    const double light = rate("şeker");
    const double heavy = rate("dağlar");
    EXPECT_GT(light, none);
    EXPECT_GT(heavy, light * 1.3);
}

// Without practice the words are those drawn before practice existed, draw for draw.
TEST_F(PracticeWords, withoutPracticeTheWordsAreUnchanged) {
    const std::vector<std::string> expected = {
        "kapı",  "ışık",   "kalem",  "çayır",   "pencere", "bahçe",  "bahçe",  "ışık",
        "kitap", "masa",   "bahçe",  "dağlar",  "çayır",   "kalem",  "ışık",   "kağıt",
        "yeşil", "ışık",   "çayır",  "pencere", "yeşil",   "doğa",   "defter", "bahçe",
        "ışık",  "dağlar", "defter", "bahçe",   "kapı",    "şeker",  "yeşil",  "kitap",
        "yeşil", "yeşil",  "şeker",  "okul",    "masa",    "defter", "kapı",   "ışık",
    };

    WordSource never(path);
    WordSource turnedOff(path);
    for (WordSource* source : {&never, &turnedOff}) {
        ASSERT_TRUE(source->OpenWordSource());
        source->StartWordSource(12, 3, 4);
    }
    turnedOff.SetPracticeLetters(Weak);
    turnedOff.SetPracticeLetters({});
    EXPECT_EQ(DrawWords(never, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(DrawWords(turnedOff, static_cast<int>(expected.size())), expected);
}

} // namespace
