// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TutorUnderTest.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace faults {

// Runs the real tutor on a pseudo terminal, types keys into it and holds back the next keys until
// the screen shows the answer to the last ones. The waits rest on waitFor, which also gives up
// when the program ends, so a dead tutor fails a test early. A failed ASSERT_ in a helper leaves
// that helper only, and the calling test goes on. The terminal check at the end compares modes
// taken before the start with those after the exit, then searches the recorded output.
bool runsCleanly(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // execvp returns only when it fails; 127 then makes the result false, and _exit leaves the
        // exit handlers and stream buffers copied from the parent alone.
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork gives -1, which waitpid would take as any child, so child > 0 is tested first.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void startTutor(PseudoTerminal& terminal, const fs::path& directory,
                const std::vector<std::string>& wrapper) {
    // Built once: a second call would otherwise read back its own setting and append to it again.
    // "a=1" becomes "a=1:detect_leaks=0".
    static const std::string sanitizer = [] {
        const char* options = std::getenv("ASAN_OPTIONS");
        return (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0";
    }();                                          // the later setting wins
    setenv("ASAN_OPTIONS", sanitizer.c_str(), 1); // for the tutor: this process read its own
    // The tutor's path comes last, so a wrapper ending in a shell script receives it as an
    // argument: after {"sh", "-c", script} it is $0. An empty wrapper runs the tutor directly.
    std::vector<std::string> argv = wrapper;
    argv.emplace_back(TUTOR);
    terminal.start(argv, directory.string());
}

// True only if done() holds. The exit of the program also ends the wait, so done() is asked once
// more: a text left on the last screen still counts, an exit without it does not.
bool waitFor(PseudoTerminal& terminal, const std::function<bool()>& done,
             std::chrono::milliseconds timeout) {
    return terminal.waitUntil([&] { return done() || terminal.exitStatus().has_value(); },
                              timeout) &&
           done();
}

bool waitForText(PseudoTerminal& terminal, const std::string& text) {
    return waitFor(terminal, [&] { return terminal.screenText().find(text) != std::string::npos; });
}

// The rows are compared whole, not searched: anything after the question mark, or any text in row
// 5, means this is not a fresh prompt.
bool showsTurkishPrompt(const PseudoTerminal& terminal) {
    return terminal.rowText(3) == "Enter word in Turkish, or blank return to save and exit." &&
           terminal.rowText(4) == "?" && terminal.rowText(5).empty();
}

// Needs a fresh Turkish prompt on the screen. Give turkish in capitals, since the tutor shows the
// word so and the wait for the English question matches case.
bool addPair(PseudoTerminal& terminal, const std::string& turkish, const std::string& english) {
    terminal.send(turkish + "\r");
    if (!waitForText(terminal, "Enter the corresponding English word for " + turkish)) {
        return false;
    }
    terminal.send(english + "\r");
    return waitFor(terminal, [&] { return showsTurkishPrompt(terminal); });
}

void quitAtTitle(PseudoTerminal& terminal) {
    terminal.send("q");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

void openAddingScreen(PseudoTerminal& terminal, std::string_view lesson) {
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    terminal.send("a");
    ASSERT_TRUE(waitForText(terminal, "Enter lesson number to be entered: ?"));
    terminal.send(std::string(lesson) + "\r");
    ASSERT_TRUE(waitFor(terminal, [&] { return showsTurkishPrompt(terminal); }));
}

void expectNextAddCompletesTheFile(const ScratchDirectory& directory) {
    const std::string left = fileBytes(directory.dictionary());
    PseudoTerminal terminal(25, 80);
    startTutor(terminal, directory.path());
    openAddingScreen(terminal, "9");
    ASSERT_TRUE(addPair(terminal, "SON", "LAST")) << terminal.screenText();
    terminal.send("\r");
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE));
    terminal.send("q");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    // Integer division drops a partial record at the end, which the new pair must replace: 100
    // bytes left keep 100 / 34 * 34 = 68, and the pair follows from there.
    EXPECT_EQ(fileBytes(directory.dictionary()),
              left.substr(0, left.size() / 34 * 34) + record("9", "SON", "LAST"));
}

namespace {

// Where the last of the given strings stands in output, or npos when none does.
std::size_t lastOf(const std::string& output, const std::vector<std::string>& strings) {
    std::size_t last = std::string::npos;
    for (const std::string& s : strings) {
        // rfind of an empty string gives the end of the output, which would beat every real match,
        // so empty ones count as not found.
        const std::size_t at = s.empty() ? std::string::npos : output.rfind(s);
        // npos is the largest value, so the first match needs its own test; at > last alone would
        // never accept it.
        if (at != std::string::npos && (last == std::string::npos || at > last)) {
            last = at;
        }
    }
    return last;
}

// Expects the output to end in the state that restore sets: restore is sent after every
// string in leave, and at all when leave was sent at all.
void expectSentLast(const std::string& output, const char* restore,
                    const std::vector<const char*>& leave) {
    std::vector<std::string> strings;
    std::string names;
    for (const char* capability : leave) {
        strings.push_back(xtermString(capability));
        names += names.empty() ? capability : std::string(" or ") + capability;
    }
    const std::size_t left = lastOf(output, strings);
    if (left == std::string::npos) {
        return; // never left that state
    }
    const std::size_t restored = lastOf(output, {xtermString(restore)});
    // With leave strings last at 40, a restore at 25 fails and one at 52 passes.
    EXPECT_TRUE(restored != std::string::npos && restored > left)
        << restore << " was not sent after the last " << names;
}

} // namespace

// Call it after the program has ended, with before read from the same terminal ahead of
// startTutor.
void expectTerminalGivenBack(const PseudoTerminal& terminal, const termios& before) {
    const termios after = terminal.modes();
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof after.c_cc), 0)
        << "the control characters (Ctrl+C among them) were not given back";

    // These two assertions come first because expectSentLast passes when no leave string was
    // found, so without them the screen check could succeed having compared nothing.
    ASSERT_FALSE(xtermString("smcup").empty()) << "no terminfo entry for xterm";
    const std::string& output = terminal.output();
    ASSERT_NE(output.find(xtermString("smcup")), std::string::npos) << "never took the screen";
    expectSentLast(output, "rmcup", {"smcup"});
    // Either a hidden or a very visible cursor must be followed by the normal one.
    expectSentLast(output, "cnorm", {"civis", "cvvis"});
    expectSentLast(output, "rmkx", {"smkx"});
    EXPECT_EQ(terminal.screenText().find("Lingomar"), std::string::npos)
        << "the tutor's screen is still shown:\n"
        << terminal.screenText();
}

// Returns the first match in directory order, so the parent should have just one child when this
// is called.
std::optional<pid_t> childOf(pid_t parent) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: comm may hold blanks and parentheses, so read after the last.
        const std::size_t close = line.rfind(')');
        // A process may end between the listing and the reading; its line is then empty and it is
        // passed over.
        if (close == std::string::npos) {
            continue;
        }
        char state = 0;
        int ppid = 0;
        // From "42 (a) b) S 7" this reads state S and parent 7.
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent) {
            return static_cast<pid_t>(std::stoi(name));
        }
    }
    return std::nullopt;
}

} // namespace faults
