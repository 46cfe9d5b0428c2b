#include "PtySession.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vocarinp-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

bool titleShown(const PtySession& s) {
    return s.rowText(22).starts_with("Add words Edit words Random Search Help   Quit");
}

// The question stands alone on a fresh screen: no verdict on row 24 and nothing typed yet.
bool questionWaiting(const PtySession& s) {
    return s.rowText(1).starts_with("What does this word mean in ") &&
           trimmed(s.rowText(24)).empty() && trimmed(s.rowText(12)).empty();
}

// Starts on no dictionary, adds a lesson, drills it, searches it and quits, all through the
// real program in a real pseudo-terminal.
TEST_F(EndToEnd, aNewUserAddsALessonDrillsItSearchesItAndQuits) {
    PtySession tutor(VOCARINP_PATH, dir_);
    ASSERT_TRUE(tutor.waitUntil(titleShown)) << tutor.screenText();
    EXPECT_EQ(trimmed(tutor.rowText(1)), "                   Lingomar Version 2.0");
    EXPECT_EQ(trimmed(tutor.rowText(9)), ""); // no lessons yet

    tutor.type("a");
    ASSERT_TRUE(tutor.waitForText("Enter lesson number to be entered: ?")) << tutor.screenText();
    tutor.type("7\r");
    const std::map<std::string, std::string> pairs = {{"EV", "HOUSE"}, {"KEDI", "CAT"}};
    for (const auto& [turkish, english] : pairs) {
        ASSERT_TRUE(tutor.waitForText("Enter word in Turkish")) << tutor.screenText();
        tutor.type(turkish + "\r");
        ASSERT_TRUE(tutor.waitForText("Enter the corresponding English word for " + turkish));
        tutor.type(english + "\r");
        ASSERT_TRUE(tutor.waitUntil([&](const PtySession& s) {
            return s.rowText(5).find(turkish) == std::string::npos;
        })) << tutor.screenText();
    }
    ASSERT_TRUE(tutor.waitForText("Enter word in Turkish"));
    tutor.type("\r");
    ASSERT_TRUE(tutor.waitUntil([](const PtySession& s) {
        return titleShown(s) && s.rowText(9).starts_with("7 ");
    })) << tutor.screenText();

    // One block of six: the first and last answered right, the four between left empty,
    // which reveals the word at once.
    tutor.type("7\r");
    for (int question = 1; question <= 6; ++question) {
        ASSERT_TRUE(tutor.waitUntil(questionWaiting)) << "question " << question << "\n"
                                                      << tutor.screenText();
        const std::string shown = trimmed(tutor.rowText(10).substr(24, 16));
        const bool englishWanted = tutor.rowText(1).find("English?") != std::string::npos;
        EXPECT_NE(tutor.rowText(1).find("( from lesson 7  )"), std::string::npos);
        std::string answer;
        for (const auto& [turkish, english] : pairs) {
            if (shown == (englishWanted ? turkish : english)) {
                answer = englishWanted ? english : turkish;
            }
        }
        ASSERT_FALSE(answer.empty()) << "unknown word " << shown;
        if (question == 1 || question == 6) {
            tutor.type(answer + "\r");
            ASSERT_TRUE(tutor.waitForText("Correct!")) << tutor.screenText();
        } else {
            tutor.type("\r");
            ASSERT_TRUE(tutor.waitForText("The word was:")) << tutor.screenText();
            EXPECT_EQ(trimmed(tutor.rowText(12)), std::string(24, ' ') + answer);
            tutor.type(" ");
        }
    }
    ASSERT_TRUE(tutor.waitForText("More words?")) << tutor.screenText();
    tutor.type("n");
    ASSERT_TRUE(tutor.waitForText("% correct", 5s)) << tutor.screenText();
    EXPECT_NE(tutor.screenText().find("Your score after  6  questions is:"), std::string::npos);
    EXPECT_NE(tutor.screenText().find(" 33.00% correct        (F)"), std::string::npos);
    tutor.type(" ");
    ASSERT_TRUE(tutor.waitUntil(titleShown)) << tutor.screenText();

    tutor.type("s");
    ASSERT_TRUE(tutor.waitForText("Enter word to be searched")) << tutor.screenText();
    tutor.type("ev\r");
    ASSERT_TRUE(tutor.waitForText("Search complete. Hit any key")) << tutor.screenText();
    EXPECT_EQ(trimmed(tutor.rowText(13)), "Lesson #      Turkish                     English");
    EXPECT_EQ(trimmed(tutor.rowText(14)), "7             EV                          HOUSE");
    tutor.type(" ");
    ASSERT_TRUE(tutor.waitUntil(titleShown)) << tutor.screenText();

    tutor.type("q");
    EXPECT_EQ(tutor.waitForExit(), 0);
    EXPECT_FALSE(tutor.altScreen());
    EXPECT_TRUE(tutor.cursorVisible());
    const termios modes = tutor.terminalModes();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);

    EXPECT_EQ(fileBytes(dir_ / "VOCARIN.DAT"), "7 EV              HOUSE           "
                                               "7 KEDI            CAT             ");
}

} // namespace
