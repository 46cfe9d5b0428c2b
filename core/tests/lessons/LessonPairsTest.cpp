// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/LessonPairs.h"

#include "StoredFiles.h"
#include "TurkishBytes.h"
#include "text/Selection.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Two lessons, a deleted record, a meaning with alternatives, one with a blank, and a shown
// word with two meanings.
const std::string DICTIONARY = record("1", "EV", "HOUSE") + record("1", "BUYUK", "BIG/LARGE") +
                               std::string(34, ' ') + record("2", "GUNAYDIN", "GOOD MORNING") +
                               record("2", "YUZ", "FACE") + record("2", "YUZ", "HUNDRED") +
                               record("12", "SU", "WATER");

// Keeps the order and the repeats of the pairs, so the expectations below check both.
std::vector<std::string> shownWords(const LessonPairs& lessons) {
    std::vector<std::string> shown;
    for (const LessonPair& pair : lessons.pairs) {
        shown.push_back(pair.shown);
    }
    return shown;
}

TEST(LessonPairs, eachModeShowsOneSideAndWantsTheOther) {
    // The seven records give five pairs: record 3 is deleted and record 4 wants a meaning with a
    // space. YUZ stays twice, as each of its records is a pair of its own.
    const LessonPairs turkishShown = lessonPairs(DICTIONARY, "", LessonMode::TurkishToEnglish);
    EXPECT_EQ(shownWords(turkishShown),
              (std::vector<std::string>{"EV", "BUYUK", "YUZ", "YUZ", "SU"}));
    // The alternatives stay together in the pair; they are told apart only when an answer is
    // judged.
    EXPECT_EQ(turkishShown.pairs[1].wanted, "BIG/LARGE");
    EXPECT_EQ(turkishShown.pairs[1].record, 2);
    // Index 4 in the list is record 7 of the file, because the records passed over still count. An
    // index must therefore not be used as a record number.
    EXPECT_EQ(turkishShown.pairs[4].record, 7) << "a deleted record keeps its number";
    EXPECT_EQ(turkishShown.leftOutWithSpace, 1) << "GOOD MORNING cannot be typed as one word";

    const LessonPairs englishShown = lessonPairs(DICTIONARY, "", LessonMode::EnglishToTurkish);
    EXPECT_EQ(englishShown.pairs.size(), 6u) << "GOOD MORNING shows; GUNAYDIN is typed";
    EXPECT_EQ(englishShown.leftOutWithSpace, 0);

    // When copying, the shown side is also the wanted one, so the rule about spaces looks at the
    // Turkish word here and at the English one below.
    const LessonPairs copyTurkish = lessonPairs(DICTIONARY, "", LessonMode::CopyTurkish);
    EXPECT_EQ(copyTurkish.pairs[0].wanted, "EV");
    EXPECT_EQ(copyTurkish.pairs.size(), 6u);
    const LessonPairs copyEnglish = lessonPairs(DICTIONARY, "", LessonMode::CopyEnglish);
    EXPECT_EQ(copyEnglish.leftOutWithSpace, 1);
}

TEST(LessonPairs, theChosenLessonsFollowTheDrillsRule) {
    EXPECT_EQ(shownWords(lessonPairs(DICTIONARY, expandSelection("2"), LessonMode::CopyTurkish)),
              (std::vector<std::string>{"GUNAYDIN", "YUZ", "YUZ"}));
    // "1,12" must bring SU of lesson 12 but nothing of lesson 2: lessons are matched as whole
    // numbers, not by their digits.
    EXPECT_EQ(shownWords(lessonPairs(DICTIONARY, expandSelection("1,12"), LessonMode::CopyTurkish)),
              (std::vector<std::string>{"EV", "BUYUK", "SU"}));
    EXPECT_TRUE(
        lessonPairs(DICTIONARY, expandSelection("3-9"), LessonMode::CopyTurkish).pairs.empty());
}

// What the game offers to choose from: each lesson once, in the order of its number, with the
// records that hold a pair; a field written otherwise than the tutor writes it is a lesson of
// its own, since the drill takes it apart too.
TEST(LessonPairs, theLessonsOfADictionaryAreListedOnceEachWithTheirPairs) {
    // BOS has no meaning and so is no pair, which keeps lesson 1 at two. Lesson 2 counts three,
    // GOOD MORNING included, since the count does not depend on a mode.
    const std::string withOddFields = DICTIONARY + record("07", "YEDI", "SEVEN") +
                                      record("1", "BOS", "") + record("7", "ON", "TEN");
    EXPECT_EQ(dictionaryLessons(withOddFields),
              (std::vector<DictionaryLesson>{{"1", 2}, {"2", 3}, {"07", 1}, {"7", 1}, {"12", 1}}));
    // The lessons are chosen as 07 then 2, yet the pairs come in file order. ON stays out because
    // its lesson is written "7", not "07".
    const std::vector<std::string> chosen{"07", "2"};
    EXPECT_EQ(shownWords(lessonPairs(withOddFields, expandSelection(lessonSelection(chosen)),
                                     LessonMode::CopyTurkish)),
              (std::vector<std::string>{"GUNAYDIN", "YUZ", "YUZ", "YEDI"}));
    EXPECT_TRUE(dictionaryLessons(std::string(34, ' ')).empty());
}

TEST(LessonPairs, aMeaningIsTakenAsTheTutorTakesAReviewAnswer) {
    const LessonPairs lessons = lessonPairs(DICTIONARY, "", LessonMode::TurkishToEnglish);
    // The pair is an index into the filtered list: 0 EV, 1 BUYUK, 2 and 3 the two YUZ, 4 SU.
    struct Case {
        std::size_t pair;
        std::string typed;
        bool right;
    };
    // Either meaning of YUZ is right for both of its pairs, as the learner sees the same word and
    // cannot know which is wanted. Case does not matter, and one alternative or the whole field
    // will do, but a word cut short will not.
    const Case cases[] = {
        {0, "HOUSE", true}, {0, "house", true},  {0, "HOUS", false},
        {1, "BIG", true},   {1, "large", true},  {1, "BIG/LARGE", true},
        {1, "HUGE", false}, {2, "FACE", true},   {2, "HUNDRED", true}, // same shown word
        {3, "FACE", true},  {4, "HOUSE", false}, {4, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answersPair(lessons, c.pair, c.typed, CodePage::Cp437), c.right)
            << lessons.pairs[c.pair].shown << " typed as " << c.typed;
    }
}

TEST(LessonPairs, aTurkishMeaningTakesTheFormsOfI) {
    const std::string dictionary = record("1", inBytes("KIŞ"), "WINTER");
    const LessonPairs lessons = lessonPairs(dictionary, "", LessonMode::EnglishToTurkish);
    // Stops the test here if the pair is missing, since the calls below use index 0.
    ASSERT_EQ(lessons.pairs.size(), 1u);
    EXPECT_TRUE(answersPair(lessons, 0, inBytes("kış"), CodePage::Cp857));
    EXPECT_TRUE(answersPair(lessons, 0, inBytes("KİŞ"), CodePage::Cp857));
    EXPECT_FALSE(answersPair(lessons, 0, "KIS", CodePage::Cp857));
}

} // namespace
