// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The real VOCARINP in a pseudo-terminal, read back through libvterm as a user would see it.
#include "PseudoTerminal.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built program in a pseudo-terminal of 25 rows by 80 columns and plays one learner's
// first visit, from an empty directory to quitting. The fixture supplies the directory, and the
// test sends keys and reads rows back. The program runs on its own clock, so the test waits for a
// sign on the screen before it sends the next keys. Two things are compared outside the screen:
// the terminal modes before and after, and the bytes left in the dictionary.
class EndToEnd : public ::testing::Test {
protected:
    // The tutor looks for its dictionary in the directory it starts in.
    void start(PseudoTerminal& terminal) const {
        terminal.start({VOCARINP_PROGRAM}, scratch_.path().string());
    }

    ScratchDirectory scratch_;
};

// Its appearance shows that the title screen is back and takes commands.
const char* const COMMAND_LINE = "Add words Edit words Random Search Help   Quit";

// Starts with no dictionary, adds a lesson, drills it, searches it and quits.
TEST_F(EndToEnd, aNewUserAddsALessonDrillsItSearchesItAndQuits) {
    PseudoTerminal terminal(25, 80);
    // Taken before the program starts, as it may change the modes while it runs; the checks after
    // the exit compare against this copy.
    const termios before = terminal.modes();
    start(terminal);
    ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(1), "                   Lingomar Version 2.0");
    EXPECT_TRUE(terminal.rowText(9).starts_with("No lessons yet. To begin, press A"))
        << terminal.screenText();

    terminal.send("a");
    ASSERT_TRUE(terminal.waitForText("Enter lesson number to be entered: ?"))
        << terminal.screenText();
    terminal.send("7\r");
    // The map iterates in key order, so EV is entered before KEDI, which fixes the order of the
    // records expected in the file at the end.
    const std::map<std::string, std::string> pairs = {{"EV", "HOUSE"}, {"KEDI", "CAT"}};
    for (const auto& [turkish, english] : pairs) {
        ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(4) == "?"; }))
            << terminal.screenText();
        terminal.send(turkish + "\r");
        ASSERT_TRUE(terminal.waitForText("Enter the corresponding English word for " + turkish));
        terminal.send(english + "\r");
        // Row 5 going empty marks the pair as taken; the next round then looks for a bare question
        // mark on row 4.
        ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(5).empty(); }))
            << terminal.screenText();
    }
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(4) == "?"; }));
    // An empty word ends the adding. The 7 on row 9 then shows that the title screen was rebuilt
    // with the new lesson.
    terminal.send("\r");
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(9) == "7"; }))
        << terminal.screenText();

    // One block of six: the first and last answered right, the four between left empty,
    // which reveals the word at once.
    terminal.send("7\r");
    for (int question = 1; question <= 6; ++question) {
        // Rows 12 and 24 must be empty as well, or the loop could take the previous question, with
        // its answer and message still up, for the new one.
        ASSERT_TRUE(terminal.waitUntil([&] {
            // The screen may arrive in pieces: wait for the question word too.
            return terminal.rowText(1).starts_with("What does this word mean in ") &&
                   !terminal.rowText(10).empty() && terminal.rowText(12).empty() &&
                   terminal.rowText(24).empty();
        })) << "question "
            << question << "\n"
            << terminal.screenText();
        EXPECT_TRUE(terminal.rowText(1).ends_with("( from lesson 7  )"));
        // The word starts in column 25, so the 24 blanks before it are cut off.
        const std::string shown = terminal.rowText(10).substr(24);
        const bool englishWanted = terminal.rowText(1).find("English?") != std::string::npos;
        std::string answer;
        // Word and direction are drawn by chance, so the answer is looked up from the screen: with
        // EV shown and English asked for, it becomes HOUSE.
        for (const auto& [turkish, english] : pairs) {
            if (shown == (englishWanted ? turkish : english)) {
                answer = englishWanted ? english : turkish;
            }
        }
        ASSERT_FALSE(answer.empty()) << "unknown word " << shown;
        if (question == 1 || question == 6) {
            terminal.send(answer + "\r");
            ASSERT_TRUE(terminal.waitForText("Correct!")) << terminal.screenText();
        } else {
            terminal.send("\r");
            ASSERT_TRUE(terminal.waitForText("The word was:")) << terminal.screenText();
            // The message can arrive before the word, so row 12 gets a wait of its own.
            EXPECT_TRUE(terminal.waitUntil([&] {
                return terminal.rowText(12) == std::string(24, ' ') + answer;
            })) << terminal.screenText();
            terminal.send(" ");
        }
    }
    ASSERT_TRUE(terminal.waitForText("More words?")) << terminal.screenText();
    terminal.send("n");
    ASSERT_TRUE(terminal.waitForText("% correct")) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(21), "Your score after  6  questions is:");
    // Two right out of six is 33.33 percent, which the score shows as 33.00.
    EXPECT_EQ(terminal.rowText(23), " 33.00% correct        (F)");
    terminal.send(" ");
    ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << terminal.screenText();

    terminal.send("s");
    ASSERT_TRUE(terminal.waitForText("Enter word to be searched")) << terminal.screenText();
    terminal.send("ev\r");
    ASSERT_TRUE(terminal.waitForText("Search complete. Hit any key")) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(13), "Lesson #      Turkish                     English");
    EXPECT_EQ(terminal.rowText(14), "7             EV                          HOUSE");
    terminal.send(" ");
    ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << terminal.screenText();

    terminal.send("q");
    const std::optional<int> status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the tutor did not end";
    // WEXITSTATUS has a meaning only after a normal exit, so an end by signal must fail here
    // first.
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    const termios after = terminal.modes();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(terminal.screenText().find("Lingomar"), std::string::npos)
        << "the tutor's screen was not left:\n"
        << terminal.screenText();

    // Each record is a lesson number of two characters and two words padded to 16, 34 bytes in
    // all, with no line break between records.
    EXPECT_EQ(fileBytes(scratch_.dictionary()), "7 EV              HOUSE           "
                                                "7 KEDI            CAT             ");
}

} // namespace
