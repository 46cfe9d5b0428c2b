// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults of the disk and the system while the tutor saves a pair: each ends the program with its
// message, exit code 1 and the terminal given back, and spoils no record saved before.
#include "ChildProcesses.h"
#include "TutorUnderTest.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace faults {
namespace {

const std::string SAVED = record("5", "SU", "WATER"); // the pair the session types

enum class Needs { Nothing, Strace, MountNamespace, DroppingRoot, NoSanitizers };

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true; // the tutor is built as this test is
#elif defined(__has_feature)
constexpr bool SANITIZED = __has_feature(address_sanitizer); // clang 14 sets no macro for it
#else
constexpr bool SANITIZED = false;
#endif

struct Fault {
    const char* name;
    Needs needs;
    // The command the tutor runs under, given the scratch directory.
    std::function<std::vector<std::string>(const fs::path&)> wrapper;
    // Done to the running tutor at its title screen, before the session.
    // The tutor's directory may be removed: a copy to check goes into keep.
    std::function<void(pid_t, const fs::path& directory, const fs::path& keep)> meanwhile;
    const char* report;    // the first line of the fatal error report
    std::size_t savedPart; // how much of the new pair's record the file holds afterwards
};

std::vector<std::string> injecting(const std::string& call, const char* error) {
    return {"strace", "-f",
            "-o",     "/dev/null",
            "-e",     "trace=" + call,
            "-e",     "inject=" + call + ":error=" + error + ":when=1"};
}

auto strace(const std::string& call, const char* error) {
    return [=](const fs::path&) { return injecting(call, error); };
}

auto none() {
    return [](const fs::path&) { return std::vector<std::string>{}; };
}

void nothing(pid_t, const fs::path&, const fs::path&) {}

// The directory is bound read-only onto itself; the shell enters it again to stand on the
// read-only mount.
std::vector<std::string> readOnlyMount(const fs::path& directory) {
    return {"unshare",
            "-m",
            "sh",
            "-c",
            R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && cd "$1" && exec "$2")",
            "sh",
            directory.string()};
}

// Root may write any file, so the tutor gives it up; the mode alone does when not root.
std::vector<std::string> readOnlyFile(const fs::path& directory) {
    fs::permissions(directory / "VOCARIN.DAT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (geteuid() != 0) {
        return {};
    }
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

// Every descriptor is taken: the limit is set to the dictionary's own descriptor, so the tutor
// works on until it closes the dictionary and opens it again, at its next title screen. (A
// limit of 0 would be no test: poll() refuses even the one descriptor of the keyboard.)
void noDescriptorLeft(pid_t tutor, const fs::path&, const fs::path&) {
    rlimit limit{};
    ASSERT_EQ(prlimit(tutor, RLIMIT_NOFILE, nullptr, &limit), 0);
    std::optional<rlim_t> dictionary;
    const fs::path descriptors = "/proc/" + std::to_string(tutor) + "/fd";
    for (const auto& entry : fs::directory_iterator(descriptors)) {
        if (fs::read_symlink(entry.path()).filename() == "VOCARIN.DAT") {
            dictionary = std::stoul(entry.path().filename());
        }
    }
    ASSERT_TRUE(dictionary.has_value()) << "the dictionary is not open";
    limit.rlim_cur = *dictionary;
    ASSERT_EQ(prlimit(tutor, RLIMIT_NOFILE, &limit, nullptr), 0);
}

// The directory is removed with the dictionary in it; a link elsewhere keeps its records to
// check.
void directoryRemoved(pid_t, const fs::path& directory, const fs::path& keep) {
    fs::create_hard_link(directory / "VOCARIN.DAT", keep / "VOCARIN.DAT");
    fs::remove_all(directory);
}

const Fault FAULTS[] = {
    // A failed append is cut off again: the file ends in its last whole record.
    {"DiskFullOnWriting", Needs::Strace, strace("pwrite64", "ENOSPC"), nothing,
     "Disk full in module VOCARIN at writing record 3", 0},
    // The failed sync leaves the record in the kernel's cache, until it is cut off again.
    {"DiskFullOnSyncing", Needs::Strace, strace("fdatasync", "ENOSPC"), nothing,
     "Disk full in module VOCARIN at writing record 3", 0},
    // The limit falls in the middle of the new record: half of it is written, then cut off.
    {"FileSizeLimit", Needs::Nothing,
     [](const fs::path&) { return withFileSizeLimit(TWO_PAIRS.size() + 16); }, nothing,
     "Disk full in module VOCARIN at writing record 3", 0},
    {"InputOutputErrorOnWriting", Needs::Strace, strace("pwrite64", "EIO"), nothing,
     "Path/File access error in module VOCARIN at writing record 3", 0},
    {"InputOutputErrorOnSyncing", Needs::Strace, strace("fdatasync", "EIO"), nothing,
     "Path/File access error in module VOCARIN at writing record 3", 0},
    {"WriteProtectedDisk", Needs::MountNamespace, readOnlyMount, nothing,
     "Permission denied in module VOCARIN at writing record 3", 0},
    {"ReadOnlyFile", Needs::DroppingRoot, readOnlyFile, nothing,
     "Path/File access error in module VOCARIN at writing record 3", 0},
    // The adding screen finds the name gone and cannot open it again, before a word is typed.
    {"DirectoryRemoved", Needs::Nothing, none(), directoryRemoved,
     "Path not found in module VOCARIN at opening VOCARIN.DAT", 0},
    // This saves the pair and fails on opening the dictionary again for the title screen.
    {"NoFreeDescriptor", Needs::NoSanitizers, none(), noDescriptorLeft,
     "Too many files in module VOCARIN at opening VOCARIN.DAT", 34},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// Why the fault cannot be made here, or "" when it can.
std::string unavailable(Needs needs) {
    switch (needs) {
    case Needs::Nothing:
        return "";
    case Needs::Strace:
        return runsCleanly({"strace", "-f", "-o", "/dev/null", "true"}) ? ""
                                                                        : "strace cannot trace";
    case Needs::MountNamespace:
        return runsCleanly({"unshare", "-m", "true"}) ? "" : "no mount namespace (unshare -m)";
    case Needs::DroppingRoot:
        // The build may lie where an unprivileged user cannot reach (under /root, say).
        return geteuid() != 0 || runsCleanly({"setpriv", "--reuid=65534", "--regid=65534",
                                              "--clear-groups", "--", "test", "-x", TUTOR})
                   ? ""
                   : "the tutor cannot be run as an unprivileged user here";
    case Needs::NoSanitizers:
        // UBSan checks the type of the error main() catches by reading memory through a pipe;
        // with no descriptor free it cannot, calls the type bad and stops the tutor at once.
        return SANITIZED ? "the sanitizers need a free descriptor (the dev build runs this)" : "";
    }
    return "";
}

class FatalFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(FatalFaults, endTheTutorWithTheirMessageAndSpoilNoSavedRecord) {
    const Fault& fault = GetParam();
    if (const std::string why = unavailable(fault.needs); !why.empty()) {
        GTEST_SKIP() << why;
    }
    ScratchDirectory directory;
    writeFile(directory.dictionary(), TWO_PAIRS);
    PseudoTerminal terminal(25, 80);
    const termios before = terminal.modes();
    startTutor(terminal, directory.path(), fault.wrapper(directory.path()));
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    ASSERT_EQ(terminal.rowText(9), "1") << "the records there before are listed";
    ScratchDirectory keep;
    fault.meanwhile(terminal.pid(), directory.path(), keep.path());

    const auto reported = [&] {
        return terminal.screenText().find(HIT_ANY_KEY) != std::string::npos;
    };
    terminal.send("a");
    ASSERT_TRUE(waitFor(terminal, [&] {
        return reported() || terminal.screenText().find("Enter lesson number to be entered: ?") !=
                                 std::string::npos;
    })) << terminal.screenText();
    if (!reported()) {
        terminal.send("5\r");
        ASSERT_TRUE(waitFor(terminal, [&] { return showsTurkishPrompt(terminal); }))
            << terminal.screenText();
        terminal.send("su\r");
        ASSERT_TRUE(waitForText(terminal, "English word for SU"));
        terminal.send("water\r");
        ASSERT_TRUE(waitFor(terminal, [&] { return showsTurkishPrompt(terminal) || reported(); }))
            << terminal.screenText();
    }
    if (showsTurkishPrompt(terminal)) {
        terminal.send("\r"); // saved: the fault waits at the title screen
    }
    ASSERT_TRUE(waitForText(terminal, fault.report)) << terminal.screenText();
    ASSERT_TRUE(waitForText(terminal, HIT_ANY_KEY)) << terminal.screenText();
    EXPECT_FALSE(terminal.exitStatus().has_value()) << "ended before a key was pressed";
    terminal.send(" ");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the tutor did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status;
    expectTerminalGivenBack(terminal, before);

    const bool removed = !fs::exists(directory.path());
    EXPECT_EQ(fileBytes(removed ? keep.dictionary() : directory.dictionary()),
              TWO_PAIRS + SAVED.substr(0, fault.savedPart));
    if (removed) {
        return;
    }
    fs::permissions(directory.dictionary(), fs::perms::owner_write, fs::perm_options::add);
    expectNextAddCompletesTheFile(directory);
}

INSTANTIATE_TEST_SUITE_P(Tutor, FatalFaults, ::testing::ValuesIn(FAULTS),
                         [](const auto& test) { return std::string(test.param.name); });

// A review the log refuses (a newer version wrote it) says why and ends with status 1.
TEST(ReviewRefused, aReviewOnANewerVersionsLogEndsWithStatusOneAndLeavesTheLogAlone) {
    ScratchDirectory directory;
    writeFile(directory.dictionary(), TWO_PAIRS);
    std::string newer = "VOCARINP reviews" + std::string(8, '\0');
    newer[16] = 2;
    const fs::path log = directory.dictionary().string() + ".reviews";
    writeFile(log, newer);
    PseudoTerminal terminal(25, 80);
    terminal.start({TUTOR, "--review"}, directory.path().string());
    ASSERT_TRUE(waitForText(terminal, "reads log version 2")) << terminal.screenText();
    terminal.send(" ");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the tutor did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status;
    EXPECT_EQ(fileBytes(log), newer);
}

} // namespace
} // namespace faults
