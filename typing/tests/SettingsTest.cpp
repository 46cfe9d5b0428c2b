// The player's choices kept between runs, through the user's real settings file.
#include "FixtureFiles.h"
#include "RememberedSettings.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Each store reads the file anew, as the next run of the program does.
class UserSettingsFile : public ::testing::Test {
protected:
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
        MakeUserSettings()->Write(c.Key, c.Value);
        const RememberedSettings settings = LoadSettings(*MakeUserSettings());
        EXPECT_EQ(settings.Difficulty, 1400);
        EXPECT_EQ(settings.SoundOn, 1);
        EXPECT_EQ(settings.RespectCase, 0);
    }
}

TEST(WordFileChoice, theCommandLineWinsThenTheRememberedListWhileItIsAReadableFile) {
    TempDir dir;
    const std::string remembered = dir.Write("list.txt", "keyboard\n");
    std::filesystem::create_directory(dir.PathOf("now a directory"));
    EXPECT_EQ(ChooseWordFile("given.txt", remembered), "given.txt");
    EXPECT_EQ(ChooseWordFile("given.txt", ""), "given.txt");
    EXPECT_EQ(ChooseWordFile("", remembered), remembered);
    EXPECT_EQ(ChooseWordFile("", dir.PathOf("removed.txt")), "KLAVIRUN.DAT");
    EXPECT_EQ(ChooseWordFile("", dir.PathOf("now a directory")), "KLAVIRUN.DAT");
    EXPECT_EQ(ChooseWordFile("", ""), "KLAVIRUN.DAT");
}

} // namespace
