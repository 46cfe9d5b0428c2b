// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's choices kept between runs, through the user's real settings file.
#include "app/RememberedSettings.h"
#include "tests/FixtureFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each store reads the file anew, as the next run of the program does.
class UserSettingsFile : public ::testing::Test {
protected:
    // This has to come before the first MakeUserSettings, so that the store is looked for under
    // the test's own directory and not in the configuration of whoever runs the tests. GoogleTest
    // builds a new fixture for each test, so dir is new too and no choice leaks from one test to
    // the next.
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir.PathOf("config").c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    TempDir dir;
};

TEST_F(UserSettingsFile, aFirstRunKeepsTheDefaults) {
    const RememberedSettings settings = LoadSettings(*MakeUserSettings());
    EXPECT_EQ(settings.Difficulty, 1400);
    EXPECT_EQ(settings.SoundOn, 1);
    EXPECT_EQ(settings.RespectCase, 0);
    EXPECT_EQ(settings.WordList, "");
}

TEST_F(UserSettingsFile, everyChoiceComesBackInTheNextRun) {
    {
        // The block ends this store before another is opened, so what is read below has gone
        // through the file. Each value saved differs from its default, or a lost write would go
        // unnoticed.
        const auto store = MakeUserSettings();
        SaveDifficulty(*store, 300);
        SaveSound(*store, 0);
        SaveRespectCase(*store, 1);
        SaveWordList(*store, "/home/ann/lists/türkçe kelimeler.txt");
    }
    const RememberedSettings settings = LoadSettings(*MakeUserSettings());
    EXPECT_EQ(settings.Difficulty, 300);
    EXPECT_EQ(settings.SoundOn, 0);
    EXPECT_EQ(settings.RespectCase, 1);
    EXPECT_EQ(settings.WordList, "/home/ann/lists/türkçe kelimeler.txt");
}

TEST_F(UserSettingsFile, strangeValuesKeepTheirDefaults) {
    struct Case {
        const char* Key;
        const char* Value;
    };
    const Case cases[] = {{"Difficulty", "250"}, {"Difficulty", "fast"}, {"Difficulty", ""},
                          {"Sound", "2"},        {"Sound", "yes"},       {"RespectCase", "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Value);
        // The temporary store is gone at the end of this statement, before the next one reads. The
        // file is kept between cases, so the strange values pile up: by the last case all three
        // keys hold one, and all three defaults are checked each time. 250 is a number but no
        // difficulty, and it is not moved to the near 300.
        MakeUserSettings()->Write(c.Key, c.Value);
        const RememberedSettings settings = LoadSettings(*MakeUserSettings());
        EXPECT_EQ(settings.Difficulty, 1400);
        EXPECT_EQ(settings.SoundOn, 1);
        EXPECT_EQ(settings.RespectCase, 0);
    }
}

// Each dictionary remembers what it played, by its full path, through the real settings file,
// whatever the path holds.
TEST_F(UserSettingsFile, eachDictionaryRemembersItsLessonsModeAndCodePage) {
    // The path holds a space, letters outside ASCII and the signs ; , and =, which could be taken
    // for separators if they reached the file as they are.
    const std::string first = "/home/ann/söz lük;1,2=x/VOCARIN.DAT";
    const std::string second = "/home/ann/VOCARIN857.DAT";
    // The selection has a leading space and is out of order on purpose: it has to come back as
    // typed, neither trimmed nor sorted.
    const LessonsChoice chosen{" 7,1,3-5", PlayMode::EnglishToTurkish, 857};
    {
        const auto store = MakeUserSettings();
        SaveLessonsChoice(*store, first, chosen);
        SaveLessonsChoice(*store, second, {"", PlayMode::CopyEnglish, 0});
        SaveDueWordsFirst(*store, 0);
    }
    const auto store = MakeUserSettings();
    EXPECT_EQ(LoadLessonsChoice(*store, first), chosen);
    EXPECT_EQ(LoadLessonsChoice(*store, second), (LessonsChoice{"", PlayMode::CopyEnglish, 0}));
    EXPECT_EQ(LoadLessonsChoice(*store, "/home/ann/OTHER.DAT"), LessonsChoice{});
    EXPECT_EQ(LoadSettings(*store).DueWordsFirst, 0);

    // Each value has one thing wrong: a field too few, an unknown mode, a code page not offered, a
    // field too many, a letter for a number, or nothing at all. The whole choice then falls back,
    // without keeping the parts that could be read.
    const char* const strange[] = {"tr-en;857",     "fast;857;1",  "tr-en;850;1",
                                   "tr-en;437;1;2", "tr-en;437;a", ""};
    for (const char* value : strange) {
        // The key has to be the one SaveLessonsChoice uses. Under another, the good choice saved
        // above would still be read and the check would fail.
        store->Write("Lessons" + first, value);
        EXPECT_EQ(LoadLessonsChoice(*store, first), LessonsChoice{}) << value;
    }
}

// Started in a directory of its own: KLAVIRUN.DAT there or not, as each case sets it.
TEST(WordFileChoice, commandLineThenTheCurrentDirectoryThenTheRememberedThenTheInstalledList) {
    TempDir dir;
    const std::string remembered = dir.Write("list.txt", "keyboard\n");
    std::filesystem::create_directory(dir.PathOf("share"));
    const std::string sample = dir.Write("share/KLAVIRUN.DAT", "keyboard\n");
    // Nothing is written at this path: it stands for a remembered list that has since gone.
    const std::string removed = dir.PathOf("removed.txt");
    // This path exists but is no file, so a bare test for existence would wrongly accept it.
    std::filesystem::create_directory(dir.PathOf("now a directory"));
    std::filesystem::create_directory(dir.PathOf("here"));
    std::filesystem::create_directory(dir.PathOf("elsewhere"));
    dir.Write("here/KLAVIRUN.DAT", "keyboard\n");
    struct Case {
        std::string Directory, CommandLine, Remembered, Sample, Expected;
        bool Named;
    };
    // A name on the command line is taken without looking for the file, as given.txt exists
    // nowhere, and it alone counts as named by the player. The remembered and installed lists have
    // to be there to be chosen; when neither is, the bare KLAVIRUN.DAT is returned.
    const Case cases[] = {
        {"here", "given.txt", remembered, sample, "given.txt", true},
        {"here", "KLAVIRUN.DAT", remembered, sample, "KLAVIRUN.DAT", true}, // remembered too
        {"elsewhere", "given.txt", "", "", "given.txt", true},
        {"here", "", remembered, sample, "KLAVIRUN.DAT", false}, // the directory's own list
        {"elsewhere", "", remembered, sample, remembered, false},
        {"elsewhere", "", removed, sample, sample, false},
        {"elsewhere", "", dir.PathOf("now a directory"), sample, sample, false},
        {"elsewhere", "", "", sample, sample, false},
        {"elsewhere", "", removed, removed, "KLAVIRUN.DAT", false}, // to say it cannot be found
        {"elsewhere", "", "", "", "KLAVIRUN.DAT", false},
    };
    // The current directory belongs to the whole process, so it is noted here and put back after
    // the loop. The checks inside use EXPECT, which goes on after a failure; an ASSERT would
    // return early and leave later tests in the wrong directory.
    const auto start = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Directory + " [" + c.CommandLine + "] [" + c.Remembered + "] [" + c.Sample +
                     "]");
        std::filesystem::current_path(dir.PathOf(c.Directory));
        const WordChoice choice = ChooseWordFile(c.CommandLine, c.Remembered, c.Sample);
        EXPECT_EQ(choice.Path, c.Expected);
        EXPECT_EQ(choice.NamedByPlayer, c.Named);
    }
    std::filesystem::current_path(start);
}

} // namespace
