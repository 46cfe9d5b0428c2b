// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "console/Console.h"
#include "console/MemoryTerminal.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks how a program ends: by a fatal error, by endProgram or by the break key, each of which
// throws ProgramEnd with an exit code. The helper here runs an action and returns that code; if
// the action returns normally it records a failure and gives -1, and other exceptions pass
// through. After the end, lastWords holds the text to be handed on once the screen is gone. The
// tests at the end cover the random fractions, which depend only on the seed.
int exitCodeOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
}

TEST(ConsoleFatalError, reportsOnFreshLinesWaitsForAKeyAndEndsWithCode1) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("Locating free space..", PrintEnd::Stay);
    // The report waits for a key before it ends the program, so one has to be in the script.
    terminal.type("x");
    EXPECT_EQ(exitCodeOf([&] { console.fatalError("Disk full", "writeAt record 12"); }), 1);
    EXPECT_SCREEN(terminal, R"(
Locating free space..
Disk full in module VOCARIN at writeAt record 12
Hit any key to return to system)");
    EXPECT_EQ(terminal.keysLeft(), 0U);
    // The cursor was behind "space..", so the report moved to row 2 first. It takes two rows and
    // leaves the cursor on row 4.
    EXPECT_EQ(terminal.cursor(), std::make_pair(4, 1));
}

TEST(ConsoleFatalError, startsWhereTheCursorIsWhenItIsInColumnOne) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("done");
    terminal.type("\r");
    // An empty place leaves out the " at ..." part. The cursor is in column 1 already, so no blank
    // row comes before the report.
    EXPECT_EQ(exitCodeOf([&] { console.fatalError("Path not found", ""); }), 1);
    EXPECT_SCREEN(terminal, R"(
done
Path not found in module VOCARIN
Hit any key to return to system)");
}

TEST(ConsoleEnd, endProgramEndsWithCode0) {
    MemoryTerminal terminal;
    Console console(terminal);
    EXPECT_EQ(exitCodeOf([&] { console.endProgram(); }), 0);
}

// The screen goes with the terminal at the end, so what it said last is handed on as glyphs.
TEST(ConsoleEnd, theFarewellPrintedLastIsTheLastWords) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("Add words");
    console.print("");
    console.moveCursor(24, 1);
    console.print("Hope you had fun! \x99");
    // Nothing is handed on while the program still runs; the text appears with endProgram. Then it
    // is the last line printed, without the earlier "Add words".
    EXPECT_TRUE(console.lastWords().empty());
    EXPECT_EQ(exitCodeOf([&] { console.endProgram(); }), 0);
    EXPECT_EQ(console.lastWords(), U"Hope you had fun! Ö");
}

TEST(ConsoleEnd, theFatalErrorReportIsTheLastWordsInTheCodePage) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setCodePage(CodePage::Cp857);
    terminal.type("x");
    // In code page 857 the byte 0x9e is "Ş". Byte 0x1b becomes its glyph and the bell is dropped.
    // The "Hit any key" line is not part of the last words.
    EXPECT_EQ(exitCodeOf([&] { console.fatalError("Disk full \x9e\x1b\a", "writeAt"); }), 1);
    EXPECT_EQ(console.lastWords(), U"Disk full Ş← in module VOCARIN at writeAt");
}

TEST(ConsoleEnd, theBreakKeyLeavesNothingToSay) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("Hope you had fun!");
    // Typed as text, byte 3 acts like Ctrl+C.
    terminal.type("\x03");
    EXPECT_EQ(exitCodeOf([&] { console.waitForKey(); }), BREAK_EXIT_CODE);
    EXPECT_TRUE(console.lastWords().empty());
}

// Each draw advances the generator, so two lists can be compared only after seeding again.
std::vector<double> fractions(Console& console, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(console.randomFraction());
    }
    return out;
}

TEST(ConsoleRandom, theSameTimeOfDayGivesTheSameFractionsAndAnotherHundredthOthers) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.setTimeOfDay(14, 30, 5, 42);
    console.seedRandom();
    const std::vector<double> first = fractions(console, 5);
    console.seedRandom();
    // Comparing doubles exactly is right here, since the same seed repeats the same calculation.
    // The terminal's clock stands still until it is set again.
    EXPECT_EQ(fractions(console, 5), first);
    terminal.setTimeOfDay(14, 30, 5, 43);
    console.seedRandom();
    EXPECT_NE(fractions(console, 5), first);
}

TEST(ConsoleRandom, fractionsLieInZeroToOneAndSpreadEvenly) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.seedRandom(12345);
    std::vector<int> buckets(10);
    constexpr int DRAWS = 20000;
    for (int i = 0; i < DRAWS; ++i) {
        const double r = console.randomFraction();
        ASSERT_GE(r, 0.0);
        // The assertions stop the test before the fraction is used as an index: 1.0 would give
        // bucket 10, one past the end.
        ASSERT_LT(r, 1.0);
        ++buckets[static_cast<std::size_t>(r * 10)];
    }
    for (int count : buckets) {
        // 20000 draws over ten buckets give 2000 each, and 400 either way is accepted. The fixed
        // seed makes the outcome repeatable.
        EXPECT_NEAR(count, DRAWS / 10, DRAWS / 50);
    }
}

} // namespace
