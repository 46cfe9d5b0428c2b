// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of the real program: answered before any window opens, so these run with no
// display at all (a window would fail to open and end the program with code 1).
#include "tests/FixtureFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

Outcome RunProgram(const std::vector<std::string>& args) {
    TempDir dir;
    const std::string out = dir.PathOf("out"), err = dir.PathOf("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<char*> argv{const_cast<char*>(KLAVIRUN_PROGRAM)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb",
                                        "HOME=" + dir.PathOf("home")};
    std::vector<char*> env;
    for (std::string& e : envStrings)
        env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, KLAVIRUN_PROGRAM, &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.Out = ReadFile(out);
    outcome.Err = ReadFile(err);
    return outcome;
}

TEST(CommandLine, optionsAreAnsweredBeforeAnyWindowOpens) {
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Out; // the start of standard output
        const char* Err; // the start of standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: klavirun [WORDFILE]\n", ""},
        {{"--version"}, 0, "klavirun " PROJECT_VERSION_TEXT "\n", ""},
        {{"words.txt", "--help"}, 0, "Usage: klavirun [WORDFILE]\n", ""},
        {{"--bogus"}, 2, "", "klavirun: unknown option --bogus\nUsage: klavirun [WORDFILE]\n"},
        {{"-x"}, 2, "", "klavirun: unknown option -x\nUsage:"},
        {{"--help=1"}, 2, "", "klavirun: unknown option --help=1\nUsage:"},
        {{"a.txt", "b.txt"}, 2, "", "klavirun: more than one word file\nUsage:"},
        {{""}, 2, "", "klavirun: an empty file name\nUsage:"},
        // Control bytes from the command line never reach the terminal as they are.
        {{"--\x1b]0;owned\x07"}, 2, "", "klavirun: unknown option --?]0;owned?\nUsage:"},
        // After "--" a name that starts with "-" is a word file; with no display the program
        // then ends as any start-up without a window system does.
        {{"--", "--help"}, 1, "", "klavirun: "},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.Args)
            shown += "[" + arg + "] ";
        SCOPED_TRACE(shown);
        const Outcome outcome = RunProgram(c.Args);
        EXPECT_EQ(outcome.ExitCode, c.ExitCode);
        EXPECT_TRUE(outcome.Out.starts_with(c.Out)) << outcome.Out;
        EXPECT_TRUE(outcome.Err.starts_with(c.Err)) << outcome.Err;
        if (c.Out[0] == '\0') {
            EXPECT_EQ(outcome.Out, "");
        }
        if (c.Err[0] == '\0') {
            EXPECT_EQ(outcome.Err, "");
        }
    }
}

// The order the game looks in: the current directory's KLAVIRUN.DAT before the list chosen last.
TEST(CommandLine, helpListsEveryOptionWithItsLineInOneColumn) {
    const Outcome outcome = RunProgram({"--help"});
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_TRUE(outcome.Out.ends_with("from KLAVIRUN.DAT in the current directory,\n"
                                      "or else from the word list chosen last.\n"
                                      "  --help     show this help and exit\n"
                                      "  --version  show the version and exit\n"))
        << outcome.Out;
}

} // namespace
