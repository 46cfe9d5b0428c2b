// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// However the tutor ends, the terminal is as it was. The tutor runs under `sh -c`, as from a
// script: an interactive shell would set the terminal right itself and hide a fault.
#include "TutorUnderTest.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace faults {
namespace {

struct Ending {
    const char* name;
    bool inLineInput; // ended while typing a lesson number, else at the title screen
    const char* keys; // typed to end it; nullptr to send signal instead
    int signal;
    int shellStatus; // what the shell sees: the exit code, or 128 + the signal
};

// The title screen waits for a key with a block cursor, the line input with a line cursor.
const Ending ENDINGS[] = {
    {"QuitKey", false, "q", 0, 0},
    {"BreakKey", true, "\x03", 0, 130},
    {"Sigterm", false, nullptr, SIGTERM, 128 + SIGTERM},
    {"Sigint", true, nullptr, SIGINT, 128 + SIGINT},
    {"Sighup", false, nullptr, SIGHUP, 128 + SIGHUP},
    {"Sigquit", true, nullptr, SIGQUIT, 128 + SIGQUIT},
    {"Crash", false, nullptr, SIGSEGV, 128 + SIGSEGV},
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, giveTheTerminalBackAsFound) {
    const Ending& ending = GetParam();
    ScratchDirectory directory;
    PseudoTerminal terminal(25, 80);
    const termios before = terminal.modes();
    startTutor(terminal, directory.path(), {"sh", "-c", R"("$0"; echo "ended $?")"});
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    const std::optional<pid_t> tutor = childOf(terminal.pid());
    ASSERT_TRUE(tutor.has_value()) << "the shell ran the tutor in place";
    if (ending.inLineInput) {
        terminal.send("a");
        ASSERT_TRUE(waitForText(terminal, "Enter lesson number to be entered: ?"));
        terminal.send("1");
        ASSERT_TRUE(waitForText(terminal, "Enter lesson number to be entered: ? 1"));
    }

    if (ending.keys != nullptr) {
        terminal.send(ending.keys);
    } else {
        kill(*tutor, ending.signal);
    }
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the tutor or its shell did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_NE(terminal.screenText().find("ended " + std::to_string(ending.shellStatus)),
              std::string::npos)
        << terminal.screenText();
    expectTerminalGivenBack(terminal, before);
}

INSTANTIATE_TEST_SUITE_P(Tutor, Endings, ::testing::ValuesIn(ENDINGS),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace faults
