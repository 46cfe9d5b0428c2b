// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tutor killed outright at every write and every sync of a session, and at random moments:
// what the screen showed as saved is in the file, and nothing else in it is damaged.
#include "TutorUnderTest.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace faults {
namespace {

struct Write {
    int record; // from 1
    std::string bytes;
};

struct Step {
    std::string keys;
    std::function<bool(const PseudoTerminal&)> shown; // the screen that follows the keys
    std::optional<Write> write;                       // what the tutor saves before showing it
};

bool shows(const PseudoTerminal& terminal, const char* text) {
    return terminal.screenText().find(text) != std::string::npos;
}

std::function<bool(const PseudoTerminal&)> showing(const char* text) {
    return [text](const PseudoTerminal& terminal) { return shows(terminal, text); };
}

// Adds three pairs to a new lesson 5, then changes the first and deletes the second.
const std::vector<Step>& session() {
    static const std::vector<Step> steps = {
        {"", showing(COMMAND_LINE), {}},
        {"a", showing("Enter lesson number to be entered: ?"), {}},
        {"5\r", showsTurkishPrompt, {}},
        {"su\r", showing("English word for SU"), {}},
        {"water\r", showsTurkishPrompt, Write{3, record("5", "SU", "WATER")}},
        {"el\r", showing("English word for EL"), {}},
        {"hand\r", showsTurkishPrompt, Write{4, record("5", "EL", "HAND")}},
        {"goz\r", showing("English word for GOZ"), {}},
        {"eye\r", showsTurkishPrompt, Write{5, record("5", "GOZ", "EYE")}},
        {"\r", showing(COMMAND_LINE), {}},
        {"e", showing("Enter lesson number to be edited: ?"), {}},
        {"5\r", showing("<E>dit, <D>elete, <ENTER> to keep"), {}},
        {"e", showing("Type in new word, or ENTER to keep SU"), {}},
        {"\r", showing("Type in its equivalent, or ENTER to keep WATER"), {}},
        // The next pair is listed only once the change is saved.
        {"drink\r", showing("HAND"), Write{3, record("5", "SU", "DRINK")}},
        {"d", showing("EYE"), Write{4, std::string(34, ' ')}},
        {"\r", showing(COMMAND_LINE), {}},
    };
    return steps;
}

// The file after each write of the session: states()[k] once k writes are done.
std::vector<std::string> states() {
    std::vector<std::string> result = {TWO_PAIRS};
    for (const Step& step : session()) {
        if (step.write) {
            std::string next = result.back();
            const auto at = static_cast<std::size_t>(step.write->record - 1) * 34;
            next.resize(std::max(next.size(), at + 34));
            next.replace(at, 34, step.write->bytes);
            result.push_back(next);
        }
    }
    return result;
}

struct Played {
    int writesShown = 0;   // writes whose following screen was seen
    bool finished = false; // every step's screen was seen
};

// Types the session's first steps, each once the screen before it has been seen; stops early
// when the program ends.
Played play(PseudoTerminal& terminal, std::size_t steps) {
    Played played;
    for (std::size_t i = 0; i < steps; ++i) {
        const Step& step = session()[i];
        terminal.send(step.keys);
        if (!waitFor(terminal, [&] { return step.shown(terminal); })) {
            return played;
        }
        played.writesShown += step.write ? 1 : 0;
    }
    played.finished = true;
    return played;
}

bool endedBySigkill(int status) {
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL); // strace passing it on
}

bool straceWorks() {
    return runsCleanly({"strace", "-f", "-o", "/dev/null", "true"});
}

TEST(CrashPoints, everySavedPairSurvivesAKillAtEachWriteAndEachSync) {
    if (!straceWorks()) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    const std::vector<std::string> expected = states();
    const int writes = static_cast<int>(expected.size()) - 1;

    // A whole session under strace counts the calls to walk.
    {
        ScratchDirectory directory;
        writeFile(directory.dictionary(), TWO_PAIRS);
        const fs::path log = directory.path() / "calls.log";
        PseudoTerminal terminal(25, 80);
        startTutor(terminal, directory.path(),
                   {"strace", "-f", "-o", log.string(), "-P", directory.dictionary().string(), "-e",
                    "trace=pwrite64,fdatasync"});
        ASSERT_TRUE(play(terminal, session().size()).finished) << terminal.screenText();
        terminal.send("q");
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        ASSERT_EQ(fileBytes(directory.dictionary()), expected.back());
        const std::string calls = fileBytes(log);
        auto count = [&](const std::string& call) {
            int n = 0;
            for (auto at = calls.find(call); at != std::string::npos;
                 at = calls.find(call, at + 1)) {
                ++n;
            }
            return n;
        };
        // One write and one sync per record: a pair is on the disk before the screen moves on.
        // (The review log, which a mended pair writes to, is not counted.)
        ASSERT_EQ(count(" pwrite64("), writes) << calls;
        ASSERT_EQ(count(" fdatasync("), writes) << calls;
    }

    for (const std::string call : {"pwrite64", "fdatasync"}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("killed on entering " + call + " number " + std::to_string(n));
            ScratchDirectory directory;
            writeFile(directory.dictionary(), TWO_PAIRS);
            PseudoTerminal terminal(25, 80);
            startTutor(terminal, directory.path(),
                       {"strace", "-f", "-o", "/dev/null", "-P", directory.dictionary().string(),
                        "-e", "trace=" + call, "-e",
                        "inject=" + call + ":signal=SIGKILL:when=" + std::to_string(n)});
            const Played played = play(terminal, session().size());
            const auto status = terminal.waitForExit();
            ASSERT_TRUE(status.has_value()) << terminal.screenText();
            EXPECT_TRUE(endedBySigkill(*status)) << "status " << *status;
            EXPECT_FALSE(played.finished);
            EXPECT_EQ(played.writesShown, n - 1) << "the screen moved on before the pair was safe";
            // The kill stops the call before it runs; what was written stays in the page cache.
            EXPECT_EQ(fileBytes(directory.dictionary()),
                      expected[static_cast<std::size_t>(call == "pwrite64" ? n - 1 : n)]);
            expectNextAddCompletesTheFile(directory);
        }
    }
}

// The seed is fixed so that a failure can be run again; the kills land at different points of
// the writes as the machine's speed varies.
TEST(CrashPoints, everySavedPairSurvivesKillsAtRandomMoments) {
    constexpr int KILLS = 16;
    std::mt19937 random(20240611);
    const std::vector<std::string> expected = states();
    for (int kill = 1; kill <= KILLS; ++kill) {
        const std::size_t step =
            std::uniform_int_distribution<std::size_t>(1, session().size() - 1)(random);
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(delay.count()) +
                     " us after the keys of step " + std::to_string(step));
        ScratchDirectory directory;
        writeFile(directory.dictionary(), TWO_PAIRS);
        PseudoTerminal terminal(25, 80);
        startTutor(terminal, directory.path());
        const Played played = play(terminal, step);
        ASSERT_TRUE(played.finished) << terminal.screenText();
        terminal.send(session()[step].keys);
        std::this_thread::sleep_for(delay); // the random moment itself, not a wait for the screen
        ::kill(terminal.pid(), SIGKILL);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status && endedBySigkill(*status));

        const std::string left = fileBytes(directory.dictionary());
        const bool written = session()[step].write.has_value();
        EXPECT_TRUE(left == expected[static_cast<std::size_t>(played.writesShown)] ||
                    (written && left == expected[static_cast<std::size_t>(played.writesShown) + 1]))
            << "the file holds " << left.size() << " bytes:\n"
            << left;
    }
}

} // namespace
} // namespace faults
