// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "console/Console.h"
#include "console/MemoryTerminal.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Prints through a Console and compares the cells, colours, cursor and tones that end up in a
// MemoryTerminal. Layout rules are kept in a table whose entries each run an action on a fresh
// console and name the screen and cursor it must leave; colours, bells and cursor moves have tests
// of their own. Printing works in a text window of 24 rows by 80 columns, and row 25 lies outside
// it. Much of the table deals with the edges: column 80, the print zones and row 24.
std::string repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

struct PrintCase {
    const char* name;
    std::function<void(Console&)> act;
    std::string screen; // rows 1..24, as EXPECT_SCREEN reads them
    std::pair<int, int> cursor;
};

// The last row is printed without a new line, because a new line on row 24 would scroll row 1 away
// before the case begins.
void fillTextWindow(Console& console) {
    for (int row = 1; row <= 24; ++row) {
        console.print("row " + std::to_string(row), row < 24 ? PrintEnd::NewLine : PrintEnd::Stay);
    }
}

// A screen that starts with a line break loses that one break in the comparison, so "\n\nABCDEFGH"
// means text on row 2.
const PrintCase PRINT_CASES[] = {
    {"StayLeavesTheCursorAfterTheText",
     [](Console& c) { c.print("AB", PrintEnd::Stay); },
     "AB",
     {1, 3}},
    {"NewLineGoesToColumnOneOfTheNextRow", [](Console& c) { c.print("AB"); }, "AB", {2, 1}},
    {"ZonesStartAtColumns1_15_29_43_57ThenANewLine",
     [](Console& c) {
         for (const char* item : {"A", "B", "C", "D", "E"}) {
             c.print(item, PrintEnd::NextZone);
         }
         c.print("F", PrintEnd::Stay);
     },
     "A             B             C             D             E\nF",
     {2, 2}},
    {"AZoneMoveFromAZoneStartGoesToTheNextZone",
     [](Console& c) {
         // Fourteen characters end at column 14 and leave the cursor on 15, itself a zone start.
         // The move must still advance, so Y lands in column 29.
         c.print(repeat('x', 14), PrintEnd::NextZone);
         c.print("Y", PrintEnd::Stay);
     },
     "xxxxxxxxxxxxxx              Y",
     {1, 30}},
    {"AZoneMoveFromColumn57OnIsANewLine",
     [](Console& c) {
         // Seven characters from column 50 leave the cursor on 57. No zone starts after that one,
         // so the move becomes a new line.
         c.moveCursor(1, 50);
         c.print("1234567", PrintEnd::NextZone);
     },
     repeat(' ', 49) + "1234567",
     {2, 1}},
    {"ATextThatDoesNotFitStartsANewLine",
     [](Console& c) {
         // Eight characters from column 75 would end at 82, so the whole text moves down and is
         // not split.
         c.moveCursor(1, 75);
         c.print("ABCDEFGH", PrintEnd::Stay);
     },
     "\n\nABCDEFGH",
     {2, 9}},
    {"ATextThatJustFitsStaysOnTheRow",
     [](Console& c) {
         // Six characters from column 75 end exactly at 80. The cursor stays on 80, since the row
         // changes only when something more is printed.
         c.moveCursor(1, 75);
         c.print("ABCDEF", PrintEnd::Stay);
     },
     repeat(' ', 74) + "ABCDEF",
     {1, 80}},
    {"ATextLongerThanARowWrapsFromColumnOne",
     [](Console& c) { c.print(repeat('x', 100), PrintEnd::Stay); },
     repeat('x', 80) + "\n" + repeat('x', 20),
     {2, 21}},
    {"AFullRowThenNewLineMovesDownOnce",
     [](Console& c) {
         // The full row must not wrap by itself before the new line is carried out, or "next"
         // would land on row 3.
         c.print(repeat('x', 80));
         c.print("next", PrintEnd::Stay);
     },
     repeat('x', 80) + "\nnext",
     {2, 5}},
    {"ANewLineAtRow24ScrollsTheWindowUp",
     [](Console& c) {
         fillTextWindow(c);
         c.print("");
     },
     "row 2\nrow 3\nrow 4\nrow 5\nrow 6\nrow 7\nrow 8\nrow 9\nrow 10\nrow 11\nrow 12\nrow 13\n"
     "row 14\nrow 15\nrow 16\nrow 17\nrow 18\nrow 19\nrow 20\nrow 21\nrow 22\nrow 23\nrow 24",
     {24, 1}},
    {"WrappingPastRow24ScrollsToo",
     [](Console& c) {
         // The text fills row 24 with 80 characters and the other five need a new row. The window
         // scrolls once, taking "top" off the screen, and leaves the full row on 23.
         c.print("top");
         c.moveCursor(24, 1);
         c.print(repeat('y', 85), PrintEnd::Stay);
     },
     repeat('\n', 23) + repeat('y', 80) + "\nyyyyy",
     {24, 6}},
    {"Byte13PrintsAsANewLine", [](Console& c) { c.print("A\rB", PrintEnd::Stay); }, "A\nB", {2, 2}},
    {"Byte7BeepsAndTakesNoColumn",
     [](Console& c) { c.print("A\aB", PrintEnd::Stay); },
     "AB",
     {1, 3}},
    {"OtherControlBytesShowAsGlyphs",
     [](Console& c) { c.print("\x1b[2J\x01\x7f\t", PrintEnd::Stay); },
     "←[2J☺⌂○",
     {1, 8}},
    {"AWholeNumberHasABlankOnEachSide",
     [](Console& c) {
         // The first blank is the place of the sign: 12 prints as " 12 " and -5 as "-5 ".
         c.printNumber(12, PrintEnd::Stay);
         c.printNumber(-5, PrintEnd::Stay);
         c.print("|", PrintEnd::Stay);
     },
     " 12 -5 |",
     {1, 9}},
    {"TheFormattedTemplateLaysOut6_16_1_3Columns",
     [](Console& c) {
         c.printFormatted(83, "% correct", "(B)");
         c.printFormatted(100, "% correct", "(A)");
         // The text is cut to its first 16 characters and the mark to three, so "(FAIL)" shows as
         // "(FA".
         c.printFormatted(12.5, "a text longer than sixteen", "(FAIL)");
         // 1234.50 needs seven columns and the number has six. It is printed in full with a
         // percent sign in front, not cut, and widens the line.
         c.printFormatted(1234.5, "", "");
     },
     " 83.00% correct        (B)\n"
     "100.00% correct        (A)\n"
     " 12.50a text longer th (FA\n"
     "%1234.50",
     {5, 1}},
};

void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintCases : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintCases, givesTheScreenAndCursor) {
    MemoryTerminal terminal;
    Console console(terminal);
    GetParam().act(console);
    EXPECT_SCREEN(terminal, GetParam().screen);
    EXPECT_EQ(terminal.cursor(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Console, PrintCases, ::testing::ValuesIn(PRINT_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ConsolePrint, numberTextHasNoTrailingBlank) {
    EXPECT_EQ(Console::numberText(12), " 12");
    EXPECT_EQ(Console::numberText(0), " 0");
    // The minus sign takes the place of the leading blank.
    EXPECT_EQ(Console::numberText(-32768), "-32768");
}

TEST(ConsolePrint, theBeepByteSounds800HzFor250Ms) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("\a");
    EXPECT_EQ(terminal.tones(), (std::vector<std::pair<int, int>>{{800, 250}}));
}

// A record full of bell bytes must not hold the screen up for a beep each.
TEST(ConsolePrint, bellBytesBeepOnceBetweenClears) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print(std::string(30, '\a'));
    // The bells of the first print have used up the beep, so these two are silent. They take no
    // column either, which leaves "ab" together.
    console.print("a\ab\a", PrintEnd::Stay);
    EXPECT_EQ(terminal.tones().size(), 1U);
    // The text is on row 2 because the first print, though it showed nothing, still ended its
    // line.
    EXPECT_SCREEN(terminal, R"(

ab)");
    console.clearScreen();
    // Clearing the screen allows one more beep, so the total rises from one to two.
    console.print(std::string(30, '\a'));
    EXPECT_EQ(terminal.tones().size(), 2U);
}

TEST(ConsolePrint, everyByteButBeepAndNewLineLandsInItsCellUnchanged) {
    MemoryTerminal terminal;
    Console console(terminal);
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != 7 && byte != 13) {
            all += static_cast<char>(byte);
        }
    }
    console.print(all, PrintEnd::Stay);
    // The string has 254 bytes: three rows of 80 hold 240 and the last 14 are on row 4, where the
    // rest of the row is cut off.
    const std::string shown = terminal.rowText(1) + terminal.rowText(2) + terminal.rowText(3) +
                              terminal.rowText(4).substr(0, all.size() - 240);
    EXPECT_EQ(shown, all);
}

TEST(ConsoleColours, textTakesTheColoursSetAndBlinkingIsForegroundPlus16) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setColour(3, 1);
    console.print("a", PrintEnd::Stay);
    // 31 is 15 plus 16. The cell keeps the two apart, as foreground 15 and a blink flag, and
    // foregroundAt joins them again.
    console.setColour(31); // background kept
    console.print("b", PrintEnd::Stay);
    EXPECT_EQ(terminal.foregroundAt(1, 1), 3);
    EXPECT_EQ(terminal.backgroundAt(1, 1), 1);
    EXPECT_EQ(terminal.foregroundAt(1, 2), 31);
    EXPECT_TRUE(terminal.cellAt(1, 2).blink);
    EXPECT_EQ(terminal.cellAt(1, 2).foreground, 15);
    EXPECT_EQ(terminal.backgroundAt(1, 2), 1);
    EXPECT_EQ(terminal.foregroundAt(1, 3), 7) << "untouched cells keep light grey on black";
}

TEST(ConsoleColours, clearingBlanksTheWindowInTheCurrentColoursAndHomesTheCursor) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("old text");
    console.setColour(14, 4);
    console.clearScreen();
    EXPECT_SCREEN(terminal, "");
    EXPECT_EQ(terminal.backgroundAt(1, 1), 4);
    // The last cell of the window is checked as well as the first, so a clear that stops short is
    // caught.
    EXPECT_EQ(terminal.backgroundAt(24, 80), 4);
    EXPECT_EQ(terminal.backgroundAt(25, 1), 0) << "row 25 is not part of the text window";
    EXPECT_EQ(terminal.cursor(), std::make_pair(1, 1));
}

TEST(ConsoleColours, scrollingBlanksTheNewBottomRowInTheCurrentColours) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.moveCursor(24, 1);
    console.setColour(7, 2);
    // The x is drawn on row 24 and its new line scrolls it to row 23. Its cell keeps background 2,
    // the untouched cells beside it keep 0, and the fresh bottom row is filled with 2.
    console.print("x");
    EXPECT_EQ(terminal.backgroundAt(24, 40), 2);
    EXPECT_EQ(terminal.backgroundAt(23, 1), 2);
    EXPECT_EQ(terminal.backgroundAt(23, 40), 0);
}

TEST(ConsoleCursor, movingKeepsWhatIsLeftOutAndStaysInTheTextWindow) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.moveCursor(5, 10, true);
    // An empty argument keeps the present value, so the row stays 5 and the cursor stays visible.
    console.moveCursor(std::nullopt, 20);
    EXPECT_EQ(terminal.cursor(), std::make_pair(5, 20));
    EXPECT_EQ(terminal.cursorShape(), CursorShape::Line);
    console.moveCursor(7);
    EXPECT_EQ(terminal.cursor(), std::make_pair(7, 20));
    console.moveCursor(std::nullopt, std::nullopt, false);
    EXPECT_EQ(terminal.cursorShape(), CursorShape::Hidden);
    // Positions past the window are pulled back to its last row and column instead of being
    // refused.
    console.moveCursor(30, 99);
    EXPECT_EQ(terminal.cursor(), std::make_pair(24, 80));
}

} // namespace
