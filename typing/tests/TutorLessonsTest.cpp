// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A tutor dictionary as the game's lessons: told from a word list by content, its meanings typed
// in UTF-8 as the tutor takes them, and the outcomes kept as reviews the tutor reads.
#include "app/TutorLessons.h"

#include "review/ReviewLog.h"
#include "tests/FixtureFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// KIŞ in code page 857: its Ş is a letter only 857 has.
const std::string Kis857 = std::string("KI") + '\x9E';

std::unique_ptr<TutorLessons> Open(const std::string& path,
                                   const std::map<std::string, const char*>& environment = {},
                                   const LessonsChoice& choice = {}) {
    return TutorLessons::Open(
        path, choice,
        [&](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second;
        },
        [] { return 0; });
}

TEST(TutorLessons, aWordListIsNoDictionaryAndADictionaryIsToldByContentNotName) {
    TempDir dir;
    EXPECT_EQ(Open(dir.Write("lessons.dat", "cat dog fox owl\n")), nullptr);
    EXPECT_EQ(Open(dir.PathOf("missing.dat")), nullptr);
    const auto lessons =
        Open(dir.Write("words.txt", DictionaryRecord("1", "EV", "HOUSE") +
                                        DictionaryRecord("1", "GUNAYDIN", "GOOD MORNING")));
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(lessons->Playable(), 1);
    EXPECT_EQ(lessons->LeftOut(), 1);
}

TEST(TutorLessons, aMeaningTypedInUtf8IsTakenInTheDictionarysCodePage) {
    TempDir dir;
    const std::string path =
        dir.Write("VOCARIN.DAT", DictionaryRecord("1", "KAR", "SNOW") +
                                     DictionaryRecord("1", "SOGUK", Kis857 + "/COLD"));
    const auto lessons = Open(path);
    ASSERT_NE(lessons, nullptr);
    EXPECT_STREQ(lessons->ShownWord(0), "KAR");
    EXPECT_TRUE(lessons->Answers(0, "snow"));
    EXPECT_TRUE(lessons->Answers(1, "kış")) << "857 told by the file's own letters";
    EXPECT_TRUE(lessons->Answers(1, "cold"));
    EXPECT_FALSE(lessons->Answers(1, "kis"));

    const auto as437 = Open(path, {{"VOCARINP_CODE_PAGE", "437"}});
    EXPECT_FALSE(as437->Answers(1, "kış")) << "the variable wins over the guess";
}

TEST(TutorLessons, outcomesAreReviewsInTheTutorsLogOnceACardADay) {
    TempDir dir;
    const std::string path = dir.Write("VOCARIN.DAT", DictionaryRecord("1", "EV", "HOUSE") +
                                                          DictionaryRecord("2", "KEDI", "CAT"));
    {
        const auto lessons = Open(path);
        lessons->Outcome(0, true);
        lessons->Outcome(1, false);
        lessons->Outcome(0, false); // practice: EV's card was answered today already
        EXPECT_EQ(lessons->TakeReviewFailure(), std::nullopt);
    }
    ReviewLog log(ReviewLog::besideDictionary(path));
    log.load();
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].record, 1);
    EXPECT_EQ(log.entries()[0].grade, Grade::Good);
    EXPECT_EQ(log.entries()[0].direction, Direction::TurkishShown);
    EXPECT_EQ(log.entries()[1].record, 2);
    EXPECT_EQ(log.entries()[1].grade, Grade::Again);
}

TEST(TutorLessons, aLogThatCannotBeWrittenIsToldOnceAfterTheGame) {
    TempDir dir;
    const std::string path = dir.Write("VOCARIN.DAT", DictionaryRecord("1", "EV", "HOUSE"));
    std::filesystem::create_directory(ReviewLog::besideDictionary(path));
    const auto lessons = Open(path);
    ASSERT_NE(lessons, nullptr) << "the game plays on";
    lessons->Outcome(0, true);
    const std::optional<std::string> failure = lessons->TakeReviewFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("VOCARIN.DAT.reviews"), std::string::npos) << *failure;
    EXPECT_EQ(lessons->TakeReviewFailure(), std::nullopt);
}

// The tutor's weights file beside the dictionary: a damaged one is told once and the default
// weights play; none, or a sound one, tells nothing.
TEST(TutorLessons, aDamagedWeightsFileIsToldOnceAndTheDefaultsPlay) {
    TempDir dir;
    const std::string path = dir.Write("VOCARIN.DAT", DictionaryRecord("1", "EV", "HOUSE"));
    EXPECT_EQ(Open(path)->TakeParametersNotice(), std::nullopt);
    dir.Write("VOCARIN.DAT.fsrs", "0.2, 1.3, too few\n");
    const auto lessons = Open(path);
    ASSERT_NE(lessons, nullptr) << "the game plays on";
    const std::optional<std::string> notice = lessons->TakeParametersNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_NE(notice->find("VOCARIN.DAT.fsrs is damaged"), std::string::npos) << *notice;
    EXPECT_NE(notice->find("the default weights are used"), std::string::npos) << *notice;
    EXPECT_EQ(lessons->TakeParametersNotice(), std::nullopt);
}

std::vector<std::string> ShownWords(const TutorLessons& lessons) {
    std::vector<std::string> words;
    for (int pair = 0; pair < lessons.Playable(); ++pair)
        words.emplace_back(lessons.ShownWord(pair));
    return words;
}

// What Options > Lessons... chooses: the lessons by their fields as the drill takes them, which
// word falls, and the code page, which wins over the variable and the file's letters.
TEST(TutorLessons, aChoicePlaysItsLessonsInItsModeAndCodePage) {
    TempDir dir;
    const std::string path = dir.Write("VOCARIN.DAT", DictionaryRecord("1", "EV", "HOUSE") +
                                                          DictionaryRecord("2", "KEDI", "CAT") +
                                                          DictionaryRecord("2", Kis857, "WINTER") +
                                                          DictionaryRecord("07", "YEDI", "SEVEN"));
    struct Case {
        const char* Name;
        LessonsChoice Choice;
        std::vector<std::string> Shown;
        int CodePage;
    };
    const Case cases[] = {
        {"every lesson", {}, {"EV", "KEDI", "KIŞ", "YEDI"}, 857},
        {"lesson 2, English shown", {"2", PlayMode::EnglishToTurkish, 0}, {"CAT", "WINTER"}, 857},
        {"the field 07 by its text", {"07", PlayMode::CopyEnglish, 0}, {"SEVEN"}, 857},
        {"437 chosen", {"2", PlayMode::CopyTurkish, 437}, {"KEDI", "KI₧"}, 437},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto lessons = Open(path, {}, c.Choice);
        EXPECT_EQ(ShownWords(*lessons), c.Shown);
        EXPECT_EQ(lessons->Choice().CodePage, c.CodePage);
        EXPECT_EQ(lessons->Choice().Lessons, c.Choice.Lessons);
    }
    const std::map<std::string, const char*> as437{{"VOCARINP_CODE_PAGE", "437"}};
    EXPECT_EQ(Open(path, as437)->Choice().CodePage, 437) << "the variable wins over the letters";
    EXPECT_EQ(Open(path, as437, {"", PlayMode::CopyTurkish, 857})->Choice().CodePage, 857)
        << "the choice wins over the variable";

    const auto secondLesson = Open(path, {}, {"2", PlayMode::TurkishToEnglish, 0});
    std::vector<std::pair<std::string, bool>> listed;
    for (const LessonEntry& lesson : secondLesson->Lessons())
        listed.emplace_back(lesson.Field + " " + std::to_string(lesson.Pairs), lesson.Chosen);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{
                          {"1 1", false}, {"2 2", true}, {"07 1", false}}));
    EXPECT_EQ(TutorLessons::SelectionOf({"07", "2", "1"}), "1-2,07");
}

// The typed letters count against what the player may have meant: each alternative of the
// meaning and the meanings of the other pairs that show the same word; a copy, its own word.
TEST(TutorLessons, theAnswersOfAPairAreItsAlternativesAndThoseOfTheSameShownWord) {
    TempDir dir;
    const std::string path =
        dir.Write("VOCARIN.DAT", DictionaryRecord("1", "YUZ", "FACE") +
                                     DictionaryRecord("1", "YUZ", "HUNDRED") +
                                     DictionaryRecord("1", "PORTAKAL", "ORANGE/TANGERINE"));
    const auto texts = [](const TutorLessons& lessons, int pair) {
        const auto answers = lessons.AnswerTexts(pair);
        return std::vector<std::string>(answers.begin(), answers.end());
    };
    const auto meanings = Open(path);
    EXPECT_EQ(texts(*meanings, 0), (std::vector<std::string>{"FACE", "HUNDRED"}));
    EXPECT_EQ(texts(*meanings, 1), (std::vector<std::string>{"HUNDRED", "FACE"}));
    EXPECT_EQ(texts(*meanings, 2), (std::vector<std::string>{"ORANGE", "TANGERINE"}));
    EXPECT_TRUE(meanings->TypesMeaning());
    EXPECT_EQ(meanings->CaseFolding(), Folding::Common) << "English is typed";

    const auto copies = Open(path, {}, {"", PlayMode::CopyTurkish, 0});
    EXPECT_EQ(texts(*copies, 2), (std::vector<std::string>{"PORTAKAL"}));
    EXPECT_FALSE(copies->TypesMeaning());
    EXPECT_EQ(copies->TypedLetters(), Alphabet::Turkish);
}

// Only a meaning typed is a review: a copied word teaches the fingers, not the memory.
TEST(TutorLessons, aCopiedWordIsNoReview) {
    TempDir dir;
    const std::string path = dir.Write("VOCARIN.DAT", DictionaryRecord("1", "EV", "HOUSE"));
    {
        const auto lessons = Open(path, {}, {"", PlayMode::CopyEnglish, 0});
        lessons->Outcome(0, true);
        EXPECT_EQ(lessons->TakeReviewFailure(), std::nullopt);
    }
    EXPECT_FALSE(std::filesystem::exists(ReviewLog::besideDictionary(path)));
}

// Learn letters counts what the player types: the meanings where they are typed, the shown words
// where they are copied. Only pairs with an answer of the letters learnt fall, the due ones among
// them first; a due pair of other letters waits for them rather than being passed over.
TEST(TutorLessons, learnLettersCountsTheAnswersTypedAndDrawsOnlyTheirPairs) {
    TempDir dir;
    const std::string path = dir.Write(
        "VOCARIN.DAT",
        DictionaryRecord("1", "CAY", "TEA") + DictionaryRecord("1", "DERYA", "SEA/OCEAN") +
            DictionaryRecord("1", "DOGU", "EAST") + DictionaryRecord("1", "KAR", "SNOW") +
            DictionaryRecord("1", "KOPEK", "DOG"));
    const auto open = [&](PlayMode mode) {
        return TutorLessons::Open(
            path, {"", mode, 0}, [](const char*) { return nullptr; },
            [n = 0]() mutable { return n++; });
    };
    const auto meanings = open(PlayMode::TurkishToEnglish);
    EXPECT_EQ(meanings->AnswerWords(),
              (std::vector<std::u32string>{U"dog", U"east", U"ocean", U"sea", U"snow", U"tea"}));
    EXPECT_EQ(open(PlayMode::CopyTurkish)->AnswerWords(),
              (std::vector<std::u32string>{U"cay", U"derya", U"dogu", U"kar", U"kopek"}));

    const auto draw = [&](int count) {
        std::vector<int> pairs;
        for (int i = 0; i < count; ++i)
            pairs.push_back(meanings->NextPair({}));
        return pairs;
    };
    const auto drawnOf = [&](int count) {
        const std::vector<int> pairs = draw(count);
        return std::set<int>(pairs.begin(), pairs.end());
    };
    const std::u32string tease = U"TEAS"; // capitals fold as the letters typed
    meanings->SetLearntLetters(std::vector<char32_t>(tease.begin(), tease.end()));
    EXPECT_EQ(draw(3), (std::vector<int>{0, 1, 2})) << "the due ones; SEA is one of DERYA's";
    EXPECT_EQ(drawnOf(30), (std::set<int>{0, 1, 2}));
    const std::u32string more = U"teasnow";
    meanings->SetLearntLetters(std::vector<char32_t>(more.begin(), more.end()));
    EXPECT_EQ(draw(1), std::vector<int>{3}) << "KAR was due and waited for its letters";
    EXPECT_EQ(drawnOf(30), (std::set<int>{0, 1, 2, 3}));
    meanings->SetLearntLetters({});
    EXPECT_EQ(draw(1), std::vector<int>{4}) << "every pair again: KOPEK's turn";

    const std::u32string none = U"xq"; // no answer of these: rather every pair than none
    meanings->SetLearntLetters(std::vector<char32_t>(none.begin(), none.end()));
    EXPECT_EQ(drawnOf(30), (std::set<int>{0, 1, 2, 3, 4}));
}

} // namespace
