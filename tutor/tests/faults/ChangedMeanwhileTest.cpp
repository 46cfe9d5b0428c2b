// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The real tutor while another tutor or a shell changes, replaces, removes or locks its
// dictionary: what it writes lands only where the user saw it, and it never freezes silently.
#include "TutorUnderTest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace faults {
namespace {

const std::string EV = record("1", "EV", "HOUSE");
const std::string KAPI = record("2", "KAPI", "DOOR");
const std::string PENCERE = record("2", "PENCERE", "WINDOW");
const std::string SU = record("3", "SU", "WATER");
const std::string TAS = record("4", "TAS", "STONE");
const std::string BLANK(34, ' ');
const std::string FOUR_PAIRS = EV + KAPI + PENCERE + SU;
// The most records the tutor can count, the pairs above first.
const std::string FULL = FOUR_PAIRS + std::string((32767 - 4) * 34, '\0');

// Keys for the tutor, then a text to wait for on its screen.
struct KeysThenText {
    std::string keys;
    std::string then;
};

struct Meanwhile {
    const char* name;
    bool editing; // waits at the first pair of lesson 2, else at the adding screen of lesson 9
    std::function<void(const ScratchDirectory&)> change;
    std::vector<KeysThenText> steps; // the last one ends at the title screen
    std::string fileAfter;
};

// What editors and sync tools do: write a copy, rename it over the original.
void replaceBy(const ScratchDirectory& directory, const std::string& bytes) {
    writeFile(directory.path() / "copy", bytes);
    fs::rename(directory.path() / "copy", directory.dictionary());
}

// A second tutor deletes KAPI/DOOR and changes WINDOW to WINDOWPANE.
void secondTutorEdits(const ScratchDirectory& directory) {
    PseudoTerminal other(25, 80);
    startTutor(other, directory.path());
    ASSERT_TRUE(waitForText(other, COMMAND_LINE)) << other.screenText();
    other.send("e2\r");
    ASSERT_TRUE(waitForText(other, "KAPI")) << other.screenText();
    other.send("d");
    ASSERT_TRUE(waitForText(other, "PENCERE")) << other.screenText();
    other.send("e\rwindowpane\r");
    ASSERT_TRUE(waitForText(other, COMMAND_LINE)) << other.screenText();
    quitAtTitle(other);
}

const Meanwhile CASES[] = {
    // The user asks to edit but types no new word: the old fields must not come back.
    {"AnotherTutorDeletedAndChanged",
     true,
     secondTutorEdits,
     {{"e\r\r", "It has been deleted."}, {" ", "WINDOWPANE"}, {"e\r\r", COMMAND_LINE}},
     EV + BLANK + record("2", "PENCERE", "WINDOWPANE") + SU},
    // Record 2 now holds another pair of the lesson: it is offered instead of blanked.
    {"RecordsMovedUp",
     true,
     [](const auto& d) { writeFile(d.dictionary(), EV + PENCERE + SU); },
     {{"d", "changed by another program"}, {"\r", COMMAND_LINE}},
     EV + PENCERE + SU},
    {"FileCutShort",
     true,
     [](const auto& d) { writeFile(d.dictionary(), EV); },
     {{"ekapu\r\r", "It is no longer in the file."}, {" ", COMMAND_LINE}},
     EV},
    {"ReplacedByALongerCopyWhileEditing",
     true,
     [](const auto& d) { replaceBy(d, FOUR_PAIRS + TAS); },
     {{"ekapu\r\r\r", COMMAND_LINE}},
     EV + record("2", "KAPU", "DOOR") + PENCERE + SU + TAS},
    {"ReplacedByALongerCopyWhileAdding",
     false,
     [](const auto& d) { replaceBy(d, FOUR_PAIRS + TAS); },
     {{"son\rlast\r\r", COMMAND_LINE}},
     FOUR_PAIRS + TAS + record("9", "SON", "LAST")},
    // Another program took the last free record while the pair was typed.
    {"FilledWhileAdding",
     false,
     [](const auto& d) { writeFile(d.dictionary(), FULL); },
     {{"son\rlast\r", "The dictionary is full (32767 pairs)."}, {" ", COMMAND_LINE}},
     FULL},
    {"RemovedWhileAdding",
     false,
     [](const auto& d) { fs::remove(d.dictionary()); },
     {{"son\rlast\r\r", COMMAND_LINE}},
     record("9", "SON", "LAST")},
};

class ChangedMeanwhile : public ::testing::TestWithParam<Meanwhile> {};

TEST_P(ChangedMeanwhile, writesLandOnlyOnWhatTheUserSawInTheFileTheNameLeadsTo) {
    const Meanwhile& c = GetParam();
    ScratchDirectory directory;
    writeFile(directory.dictionary(), FOUR_PAIRS);
    PseudoTerminal terminal(25, 80);
    startTutor(terminal, directory.path());
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    if (c.editing) {
        terminal.send("e2\r");
        ASSERT_TRUE(waitForText(terminal, "<E>dit, <D>elete")) << terminal.screenText();
    } else {
        terminal.send("a9\r");
        ASSERT_TRUE(waitFor(terminal, [&] { return showsTurkishPrompt(terminal); }))
            << terminal.screenText();
    }
    c.change(directory);
    for (const KeysThenText& step : c.steps) {
        terminal.send(step.keys);
        ASSERT_TRUE(waitForText(terminal, step.then)) << terminal.screenText();
    }
    quitAtTitle(terminal);
    EXPECT_EQ(fileBytes(directory.dictionary()), c.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Tutor, ChangedMeanwhile, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// Another program's whole-file write lock on the dictionary, as a second descriptor holds it.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        locked_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool locked() const { return locked_; }
    void release() {
        struct flock range {};
        range.l_type = F_UNLCK;
        range.l_whence = SEEK_SET;
        ::fcntl(fd_, F_OFD_SETLK, &range);
    }

private:
    int fd_;
    bool locked_ = false;
};

constexpr const char* LOCK_NOTICE = "Another program is using VOCARIN.DAT, waiting..";

TEST(LockedDictionary, theTutorSaysItWaitsAndGoesOnWhenTheLockIsFree) {
    ScratchDirectory directory;
    writeFile(directory.dictionary(), FOUR_PAIRS);
    HeldLock lock(directory.dictionary());
    ASSERT_TRUE(lock.locked());
    PseudoTerminal terminal(25, 80);
    startTutor(terminal, directory.path());
    ASSERT_TRUE(waitForText(terminal, LOCK_NOTICE)) << terminal.screenText();
    EXPECT_FALSE(waitFor(
        terminal, [&] { return false; }, 1500ms))
        << "it went on while locked";
    EXPECT_EQ(terminal.screenText().find(COMMAND_LINE), std::string::npos);
    lock.release();
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    EXPECT_NE(terminal.screenText().find("1             2             3"), std::string::npos)
        << terminal.screenText();
    quitAtTitle(terminal);
    EXPECT_EQ(fileBytes(directory.dictionary()), FOUR_PAIRS);
}

TEST(LockedDictionary, theBreakKeyEndsTheTutorWhileItWaits) {
    ScratchDirectory directory;
    writeFile(directory.dictionary(), FOUR_PAIRS);
    HeldLock lock(directory.dictionary());
    ASSERT_TRUE(lock.locked());
    PseudoTerminal terminal(25, 80);
    const termios before = terminal.modes();
    startTutor(terminal, directory.path());
    ASSERT_TRUE(waitForText(terminal, LOCK_NOTICE)) << terminal.screenText();
    terminal.send("q\x03");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the tutor did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 130) << "status " << *status;
    expectTerminalGivenBack(terminal, before);
    EXPECT_EQ(fileBytes(directory.dictionary()), FOUR_PAIRS);
}

} // namespace
} // namespace faults
