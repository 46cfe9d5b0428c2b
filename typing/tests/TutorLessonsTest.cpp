// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A tutor dictionary as the game's lessons: told from a word list by content, its meanings typed
// in UTF-8 as the tutor takes them, and the outcomes kept as reviews the tutor reads.
#include "TutorLessons.h"

#include "FixtureFiles.h"
#include "review/ReviewLog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

std::string Record(const std::string& lesson, const std::string& turkish,
                   const std::string& english) {
    auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    return field(lesson, 2) + field(turkish, 16) + field(english, 16);
}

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
    const auto lessons = Open(dir.Write("words.txt", Record("1", "EV", "HOUSE") +
                                                         Record("1", "GUNAYDIN", "GOOD MORNING")));
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(lessons->Playable(), 1);
    EXPECT_EQ(lessons->LeftOut(), 1);
}

TEST(TutorLessons, aMeaningTypedInUtf8IsTakenInTheDictionarysCodePage) {
    TempDir dir;
    const std::string path = dir.Write("VOCARIN.DAT", Record("1", "KAR", "SNOW") +
                                                          Record("1", "SOGUK", Kis857 + "/COLD"));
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
    const std::string path =
        dir.Write("VOCARIN.DAT", Record("1", "EV", "HOUSE") + Record("2", "KEDI", "CAT"));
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
    const std::string path = dir.Write("VOCARIN.DAT", Record("1", "EV", "HOUSE"));
    std::filesystem::create_directory(ReviewLog::besideDictionary(path));
    const auto lessons = Open(path);
    ASSERT_NE(lessons, nullptr) << "the game plays on";
    lessons->Outcome(0, true);
    const std::optional<std::string> failure = lessons->TakeReviewFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("VOCARIN.DAT.reviews"), std::string::npos) << *failure;
    EXPECT_EQ(lessons->TakeReviewFailure(), std::nullopt);
}

} // namespace
