// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Two tutors on two terminals adding to one dictionary, their pairs saved turn about.
#include "TutorUnderTest.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace faults {
namespace {

// Both tutors stand at the adding screen before either saves, so each record one of them appends
// moves the end of the file behind the other's back, and the byte comparison at the end shows a
// record that was overwritten, lost or misplaced.
constexpr int PAIRS_EACH = 6;

void leaveAddingAndQuit(PseudoTerminal& terminal) {
    terminal.send("\r");
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    quitAtTitle(terminal);
}

TEST(SharedDictionary, twoTutorsAddingInTurnOverwriteNoRecord) {
    ScratchDirectory directory;
    const std::string before = record("1", "EV", "HOUSE");
    writeFile(directory.dictionary(), before);
    PseudoTerminal first(25, 80);
    PseudoTerminal second(25, 80);
    startTutor(first, directory.path());
    startTutor(second, directory.path());
    openAddingScreen(first, "2");
    openAddingScreen(second, "3");

    std::string expected = before;
    for (int pair = 1; pair <= PAIRS_EACH; ++pair) {
        const std::string number = std::to_string(pair);
        // addPair returns once the prompt for the next word is back, so the first tutor's turn is
        // over before the second types, which fixes the order in expected: 1 + 2 * 6 = 13 records,
        // 442 bytes.
        ASSERT_TRUE(addPair(first, "BIR" + number, "ONE" + number)) << first.screenText();
        ASSERT_TRUE(addPair(second, "IKI" + number, "TWO" + number)) << second.screenText();
        expected += record("2", "BIR" + number, "ONE" + number) +
                    record("3", "IKI" + number, "TWO" + number);
    }
    leaveAddingAndQuit(first);
    leaveAddingAndQuit(second);
    EXPECT_EQ(fileBytes(directory.dictionary()), expected);
}

} // namespace
} // namespace faults
