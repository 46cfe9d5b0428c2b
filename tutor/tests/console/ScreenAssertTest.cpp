// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"

#include "console/Console.h"
#include "console/MemoryTerminal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Tests the screen assertions themselves by printing through a console into a memory terminal: one
// test shows which differences are forgiven, the other catches the expected failure and checks its
// text.
TEST(ScreenAssert, aMatchIgnoresTrailingBlanksAndEmptyRowsBelow) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("first  ");
    console.setColour(12);
    console.print("second");
    EXPECT_SCREEN(terminal, R"(
first
second


)");
    // One hex digit per character: 7 before setColour, then c for 12.
    EXPECT_FOREGROUNDS(terminal, "77777\ncccccc");
}

TEST(ScreenAssert, aMismatchShowsBothScreensSideBySideAndMarksTheRow) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("same");
    console.print("actual row");
    EXPECT_NONFATAL_FAILURE(EXPECT_SCREEN(terminal, "same\nwanted row"),
                            "! 2  wanted row | actual row");
}

} // namespace
