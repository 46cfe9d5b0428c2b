// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/EditedLine.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Feeds keys one at a time to an EditedLine and checks the text, the caret and the step result
// that come out. A key is a pair of an extended flag and a code: the flag separates scan codes
// such as the arrows from plain bytes such as Backspace and Esc. A table of key sequences covers
// editing, and a separate test fills the line to its limit.
constexpr ConsoleKey LEFT{true, SCAN_LEFT};
constexpr ConsoleKey RIGHT{true, SCAN_RIGHT};
constexpr ConsoleKey HOME{true, SCAN_HOME};
constexpr ConsoleKey END{true, SCAN_END};
constexpr ConsoleKey DEL{true, SCAN_DELETE};
constexpr ConsoleKey UP{true, SCAN_UP};
constexpr ConsoleKey BS{false, BACKSPACE};
constexpr ConsoleKey ESC{false, ESCAPE};

using Typed = std::variant<std::string_view, ConsoleKey>;

struct EditCase {
    const char* name;
    std::vector<Typed> keys;
    std::string text;
    // Counts the bytes before the caret, from 0 up to the length of the text.
    std::size_t caret;
    // The result of the final key alone; results of earlier keys are not compared.
    EditedLine::Step lastStep;
};

// In the first case "ac" leaves the caret at 2, Left moves it to 1, and b goes in there, giving
// "abc" with the caret at 2. Esc has two meanings: with text it erases, on an empty line it asks
// to stop, so the case with two of them ends in Stop.
const EditCase EDIT_CASES[] = {
    {"BytesGoInAtTheCaret", {"ac", LEFT, "b"}, "abc", 2, EditedLine::Step::Changed},
    {"HomeAndEndJump", {"bc", HOME, "a", END, "d"}, "abcd", 4, EditedLine::Step::Changed},
    {"BackspaceTakesTheByteBeforeTheCaret", {"abc", LEFT, BS}, "ac", 1, EditedLine::Step::Changed},
    {"BackspaceAtTheStartDoesNothing", {"ab", HOME, BS}, "ab", 0, EditedLine::Step::Ignored},
    {"DeleteTakesTheByteAtTheCaret", {"abc", HOME, DEL}, "bc", 0, EditedLine::Step::Changed},
    {"DeleteAtTheEndDoesNothing", {"ab", DEL}, "ab", 2, EditedLine::Step::Ignored},
    {"LeftStopsAtTheStart", {"a", LEFT, LEFT}, "a", 0, EditedLine::Step::Ignored},
    {"RightStopsAtTheEnd", {"a", RIGHT}, "a", 1, EditedLine::Step::Ignored},
    {"EscErasesTheLine", {"abc", LEFT, ESC}, "", 0, EditedLine::Step::Changed},
    {"EscOnAnEmptyLineAsksToStop", {"abc", ESC, ESC}, "", 0, EditedLine::Step::Stop},
    {"TabIsTaken", {"a\tb"}, "a\tb", 3, EditedLine::Step::Changed},
    {"OtherControlBytesAreIgnored", {"a\x01\x1a"}, "a", 1, EditedLine::Step::Ignored},
    {"OtherExtendedKeysAreIgnored", {"a", UP}, "a", 1, EditedLine::Step::Ignored},
    {"EnterEndsWithTheCaretAnywhere", {"ab", HOME, "\r"}, "ab", 0, EditedLine::Step::Ended},
    {"HighBytesAreText", {"\x99\xff"}, "\x99\xff", 2, EditedLine::Step::Changed},
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class EditCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditCases, giveTheTextAndCaret) {
    EditedLine line;
    EditedLine::Step last = EditedLine::Step::Ignored;
    for (const Typed& typed : GetParam().keys) {
        if (const auto* key = std::get_if<ConsoleKey>(&typed)) {
            last = line.step(*key);
            continue;
        }
        for (char byte : std::get<std::string_view>(typed)) {
            // Where char is signed, a byte such as 0x99 would be negative; the cast turns it into
            // 153, the code a key carries.
            last = line.step(ConsoleKey{false, static_cast<unsigned char>(byte)});
        }
    }
    EXPECT_EQ(line.text(), GetParam().text);
    EXPECT_EQ(line.caret(), GetParam().caret);
    EXPECT_EQ(last, GetParam().lastStep);
}

INSTANTIATE_TEST_SUITE_P(EditedLine, EditCases, ::testing::ValuesIn(EDIT_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EditedLine, refusesBytesPastTheLimitButStillEdits) {
    EditedLine line;
    for (std::size_t i = 0; i < EditedLine::MAX_LENGTH; ++i) {
        // An assertion that stops the test, since the checks below mean nothing unless the line is
        // exactly full.
        ASSERT_EQ(line.step(ConsoleKey{false, 'a'}), EditedLine::Step::Changed);
    }
    EXPECT_EQ(line.step(ConsoleKey{false, 'b'}), EditedLine::Step::Refused);
    // Tab counts as text, so a full line refuses it too instead of ignoring it like other control
    // bytes.
    EXPECT_EQ(line.step(ConsoleKey{false, '\t'}), EditedLine::Step::Refused);
    EXPECT_EQ(line.text(), std::string(EditedLine::MAX_LENGTH, 'a'));
    // Removing one byte makes room for exactly one more, so the next b is accepted and the line is
    // full again.
    EXPECT_EQ(line.step(BS), EditedLine::Step::Changed);
    EXPECT_EQ(line.step(ConsoleKey{false, 'b'}), EditedLine::Step::Changed);
    EXPECT_EQ(line.text().back(), 'b');
    // Enter adds no byte, so it must still end a line that is at its limit.
    EXPECT_EQ(line.step(ConsoleKey{false, '\r'}), EditedLine::Step::Ended);
}

} // namespace
