// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "console/Console.h"
#include "console/MemoryTerminal.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Plays whole input dialogues, refused lines and their Enter keys included, against Console's line
// input and checks the text or number it finally accepts. The call returns once a line is
// acceptable, so the script must hold everything up to that line. Refusals are then counted in the
// screen text with the helper here, and other tests compare the exact screen, cursor, beeps and
// elapsed time. The last table checks the lenient number parser, which needs no terminal.
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// One case may hold several lines: in "a,b\rc\r" the first is refused and the second gives "c",
// with one redo.
struct TextCase {
    const char* typed;
    const char* result;
    int redos; // lines refused before the one that gives the result
};

// One item per line: a quoted text runs to its closing quote, any other to the first comma.
const TextCase TEXT_CASES[] = {
    {"hello\r", "hello", 0},
    {"  hello   \r", "hello", 0}, // blanks around the item go
    {"\t \tx\r", "x", 0},         // leading tabs are skipped too
    {"two words\r", "two words", 0},
    {"\"  ev  \"\r", "  ev  ", 0}, // quotes keep the blanks
    {"\"a,b\"\r", "a,b", 0},       // and the comma
    {"  \"a\"   \r", "a", 0},      // blanks after the closing quote are fine
    {"\"open\r", "open", 0},       // no closing quote: to the end of the line
    {"\r", "", 0},
    {"a,b\rc\r", "c", 1},         // a second item is refused
    {"a,\rc\r", "c", 1},          // even an empty one
    {"\"a\" b\r\"a\"\r", "a", 1}, // text after the closing quote is refused
};

// PrintToString quotes the text and writes \r and \t as escapes, so a failing case is readable on
// one line.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.typed);
}

class TextInputCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextInputCases, yieldOneItemOrAskAgain) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type(GetParam().typed);
    EXPECT_EQ(console.inputText(), GetParam().result);
    // Refusals are read off the screen, so a case must stay short enough that no notice scrolls
    // away.
    EXPECT_EQ(count(terminal.screenText(), "Redo from start"), GetParam().redos);
    // Shows that the refused lines were consumed too and that nothing is left for a later input.
    EXPECT_EQ(terminal.keysLeft(), 0U);
}

// Without a name generator the cases are numbered. The typed texts hold blanks and quotes, which
// test names may not contain.
INSTANTIATE_TEST_SUITE_P(Console, TextInputCases, ::testing::ValuesIn(TEXT_CASES));

// A number out of range counts in both columns: "32768\r5\r" gives one redo and one overflow,
// while "abc\r3\r" gives a redo alone.
struct NumberCase {
    const char* typed;
    int result;
    int redos;
    int overflows;
};

// Accepted values run from -32768 to 32767 and an empty line counts as 0. Halves go to the even
// side, so 2.5 gives 2 and 3.5 gives 4. Text behind a number refuses the whole line, unlike
// parseNumber, which reads 12 from "12 34".
const NumberCase NUMBER_CASES[] = {
    {"12\r", 12, 0, 0},     {"  -7  \r", -7, 0, 0},   {"+3\r", 3, 0, 0},
    {"\r", 0, 0, 0},        {"32767\r", 32767, 0, 0}, {"-32768\r", -32768, 0, 0},
    {"1e3\r", 1000, 0, 0},  {"2.5\r", 2, 0, 0}, // a half goes to the even neighbour
    {"3.5\r", 4, 0, 0},     {"32768\r5\r", 5, 1, 1},  {"-32769\r5\r", 5, 1, 1},
    {"1e9\r5\r", 5, 1, 1},  {"abc\r3\r", 3, 1, 0},    {"12abc\r3\r", 3, 1, 0},
    {"1,2\r4\r", 4, 1, 0},  {"\"5\"\r6\r", 6, 1, 0}, // a quoted text is no number
    {"-\r.\r7\r", 7, 2, 0},
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.typed);
}

class NumberInputCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberInputCases, yieldAWholeNumberOrAskAgain) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type(GetParam().typed);
    EXPECT_EQ(console.inputNumber(), GetParam().result);
    EXPECT_EQ(count(terminal.screenText(), "Redo from start"), GetParam().redos);
    EXPECT_EQ(count(terminal.screenText(), "Overflow"), GetParam().overflows);
}

INSTANTIATE_TEST_SUITE_P(Console, NumberInputCases, ::testing::ValuesIn(NUMBER_CASES));

TEST(ConsoleLineInput, aRefusedNumberSkipsALineThenExplainsAndAsksAgain) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("Enter lesson number to be entered: ", PrintEnd::Stay);
    terminal.type("40000\rx,y\r7\r");
    EXPECT_EQ(console.inputNumber(), 7);
    // The line end that opens the literal is dropped, so the prompt is row 1. 40000 is above 32767
    // and gets the extra "Overflow" line, while "x,y" gets only the redo. The retry shows "? "
    // without the program's prompt, and the last answer stands on row 8, which puts the cursor on
    // row 9.
    EXPECT_SCREEN(terminal, R"(
Enter lesson number to be entered: ? 40000

Overflow
Redo from start
? x,y

Redo from start
? 7)");
    EXPECT_EQ(terminal.cursor(), std::make_pair(9, 1));
}

TEST(ConsoleLineInput, withoutQuestionMarkTheEchoStartsAtTheCursorAndRedoShowsNoPrompt) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.moveCursor(12, 25);
    terminal.type("a,b\rdog\r");
    // false leaves out the "? ". The first echo starts in column 25, but after the refusal the
    // retry starts in column 1.
    EXPECT_EQ(console.inputText(false), "dog");
    EXPECT_SCREEN(terminal, R"(











                        a,b

Redo from start
dog)");
}

TEST(ConsoleLineInput, editingKeysMoveInsertAndDeleteAndTheScreenFollows) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("abc");
    terminal.press(SpecialKey::Left);
    terminal.press(SpecialKey::Left);
    terminal.type("X"); // aXbc
    terminal.press(SpecialKey::End);
    terminal.type("d"); // aXbcd
    terminal.press(SpecialKey::Home);
    terminal.press(SpecialKey::Delete);    // Xbcd
    terminal.press(SpecialKey::Backspace); // nothing before the caret
    // Two steps from the start put the caret behind the "b" of "Xbcd", so Backspace removes that
    // letter.
    terminal.press(SpecialKey::Right);
    terminal.press(SpecialKey::Right);
    terminal.press(SpecialKey::Backspace); // Xcd
    terminal.type("\r");
    EXPECT_EQ(console.inputText(), "Xcd");
    // The line was five characters long at its longest, so this also shows that the cells it gave
    // up were blanked.
    EXPECT_SCREEN(terminal, "? Xcd");
}

TEST(ConsoleLineInput, escapeErasesTheWholeLine) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("wrong word");
    // Puts the caret inside the line, so that Escape has to erase what stands to its right as
    // well.
    terminal.press(SpecialKey::Left);
    terminal.press(SpecialKey::Escape);
    terminal.type("ok\r");
    EXPECT_EQ(console.inputText(), "ok");
    EXPECT_SCREEN(terminal, "? ok");
}

// Esc erases what was typed; only on an empty line does it stop, and only where asked for.
TEST(ConsoleLineInput, escapeOnAnEmptyLineStopsOnlyTheInputThatAllowsIt) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.press(SpecialKey::Escape);
    terminal.type("ok\r");
    EXPECT_EQ(console.inputText(false), "ok");
    terminal.type("half");
    terminal.press(SpecialKey::Escape);
    terminal.press(SpecialKey::Escape);
    // Stopping gives no value at all, which a caller can tell from the empty text of a plain
    // Enter.
    EXPECT_EQ(console.inputTextOrStop(), std::nullopt);
    // The input that can be stopped still refuses a second item and asks again.
    terminal.type("a,b\rdog\r");
    EXPECT_EQ(console.inputTextOrStop(), "dog");
}

// F9 asks the screen's hint for a new line; without a hint it does nothing. Its label shows on
// the soft-key line while set, and F9 types nothing itself.
TEST(ConsoleLineInput, f9TurnsTheLineIntoTheHintsLineOnlyWhereAHintIsGiven) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.showSoftKeys();
    console.setSoftKeyLabel(9, "Hint");
    // Offset 64 is column 65, the start of the eight columns of key 9.
    EXPECT_EQ(terminal.rowText(25).substr(64, 8), "9Hint   ");
    terminal.type("ab");
    terminal.press(SpecialKey::F9);
    // The caret ends up behind the text from the hint, so "c" is appended to "XYZ".
    terminal.type("c\r");
    std::vector<std::string> asked;
    // The lambda holds a reference to asked, which is declared first and so outlives it. The list
    // shows that the hint was called once, with the line as typed so far.
    const Console::LineHint hint = [&](const std::string& typed) {
        asked.push_back(typed);
        return std::string("XYZ");
    };
    EXPECT_EQ(console.inputTextOrStop(hint), "XYZc");
    EXPECT_EQ(asked, std::vector<std::string>{"ab"});
    terminal.type("ab");
    terminal.press(SpecialKey::F9);
    terminal.type("\r");
    EXPECT_EQ(console.inputTextOrStop(), "ab");
    console.setSoftKeyLabel(9, "");
    EXPECT_EQ(terminal.rowText(25).substr(64, 8), "9       ");
}

TEST(ConsoleLineInput, aKeyPastThe255ByteLimitBeepsAndIsNotTaken) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type(std::string(255, 'a') + "b");
    // A second between the two refused keys makes them two separate events. Without the gap they
    // would count as one burst and beep once.
    terminal.wait(std::chrono::seconds(1));
    terminal.type("c\r");
    EXPECT_EQ(console.inputText(false), std::string(255, 'a'));
    EXPECT_EQ(terminal.tones(), (std::vector<std::pair<int, int>>{{800, 250}, {800, 250}}));
    // 255 bytes without a prompt fill three rows and 15 columns of the fourth, so Enter leads to
    // row 5.
    EXPECT_EQ(terminal.cursor(), std::make_pair(5, 1));
}

// A paste or a held key far past the limit must not hold up the keys behind it with a beep each.
TEST(ConsoleLineInput, aBurstOfKeysPastTheLimitBeepsOnceAndEndsAtOnce) {
    MemoryTerminal terminal;
    Console console(terminal);
    // 9745 of these keys are past the limit. A beep of 250 ms for each would take about 40
    // minutes.
    terminal.type(std::string(10'000, 'x') + "\r");
    EXPECT_EQ(console.inputText(false), std::string(255, 'x'));
    EXPECT_EQ(terminal.tones().size(), 1U);
    EXPECT_LT(terminal.monotonicTime(), std::chrono::seconds(1));
    terminal.type(std::string(300, 'y'));
    terminal.type("\x03");
    // The exit code is checked inside and the exception thrown on, so that the outer macro still
    // sees its type.
    EXPECT_THROW(
        {
            try {
                console.inputText(false);
            } catch (const ProgramEnd& end) {
                EXPECT_EQ(end.exitCode, BREAK_EXIT_CODE);
                throw;
            }
        },
        ProgramEnd);
    // The clock has been running since the first input, so both bursts together must stay below
    // one second.
    EXPECT_LT(terminal.monotonicTime(), std::chrono::seconds(1)) << "Ctrl+C waited for beeps";
}

TEST(ConsoleLineInput, aLongLineWrapsAndScrollsTheWindowAtTheBottom) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.moveCursor(24, 71);
    terminal.type("0123456789abcdefghij\r");
    EXPECT_EQ(console.inputText(), "0123456789abcdefghij");
    // The "? " takes columns 71 and 72 and leaves eight for text, so "89abcdefghij" wraps. The
    // wrap scrolls the window once and Enter scrolls it again, which moves the first part from row
    // 24 to row 22.
    EXPECT_EQ(terminal.rowText(22).substr(70), "? 01234567");
    EXPECT_EQ(terminal.rowText(23).substr(0, 12), "89abcdefghij");
    EXPECT_EQ(terminal.cursor(), std::make_pair(24, 1));
}

TEST(ConsoleLineInput, aLineEndingInTheLastColumnIsFollowedByOneNewLineOnly) {
    MemoryTerminal terminal;
    Console console(terminal);
    // With the "? " this fills exactly 80 columns. The full row and the Enter must together move
    // down one row, not two.
    terminal.type(std::string(78, 'z') + "\r");
    console.inputText();
    EXPECT_EQ(terminal.cursor(), std::make_pair(2, 1));
}

TEST(ConsoleLineInput, typedCharactersBecomeCodePage437AndOthersBeep) {
    MemoryTerminal terminal;
    Console console(terminal);
    // The lone byte 0x99 is not valid UTF-8 and is taken as the code page byte itself, so the
    // result ends in a second 0x99. The second of waiting below keeps the two beeps apart.
    terminal.type("ÖÜÇé\x99ł"); // ł and € are not in code page 437
    terminal.wait(std::chrono::seconds(1));
    terminal.type("€\r");
    EXPECT_EQ(console.inputText(), "\x99\x9a\x80\x82\x99");
    EXPECT_EQ(terminal.tones().size(), 2U);
    EXPECT_SCREEN(terminal, "? ÖÜÇéÖ");
}

TEST(ConsoleLineInput, softKeysTypeTheirStringsAndAnEnterInsideOneEndsTheLine) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setSoftKey(1, "\x99");
    // The \r inside the string is the only Enter in this test; without it the input would run out
    // of keys.
    console.setSoftKey(2, "ok\r");
    terminal.press(SpecialKey::F1);
    terminal.type("x");
    terminal.press(SpecialKey::F2);
    EXPECT_EQ(console.inputText(), "\x99xok");
}

// The keys without a meaning stand between "a" and "b", so they may neither add a byte nor end the
// line.
TEST(ConsoleLineInput, controlKeysWithoutAMeaningAreIgnoredAndUnknownExtendedKeysToo) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("a\x01\x1a");
    terminal.press(SpecialKey::F9); // no soft-key string: an extended key
    terminal.press(SpecialKey::PageUp);
    terminal.type("b\r");
    EXPECT_EQ(console.inputText(), "ab");
}

TEST(ConsoleLineInput, ctrlCEndsTheProgramAtOnce) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("abc");
    terminal.press(SpecialKey::CtrlC);
    try {
        console.inputText();
        // Reached only if the input returns; without it the test would pass although nothing was
        // thrown.
        FAIL() << "the break key did not end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, BREAK_EXIT_CODE);
    }
}

struct ParseCase {
    const char* text;
    double value;
};

// Reading stops at the first character that no longer fits: "1e" gives 1 because the exponent has
// no digits. D works as an exponent letter like e, so "2D2" is 200. Too large a value becomes
// HUGE_VAL and too small a one 0.
const ParseCase PARSE_CASES[] = {
    {"12", 12},    {"  -3.5xyz", -3.5},
    {"+7", 7},     {"1e3", 1000},
    {"2D2", 200},  {"1.5e-1", 0.15},
    {"1e", 1},     {"12 34", 12},
    {".5", 0.5},   {"5.", 5},
    {"", 0},       {"abc", 0},
    {"-", 0},      {".", 0},
    {"-0", 0},     {"1e400", HUGE_VAL},
    {"1e-400", 0},
};

TEST(ConsoleParseNumber, readsTheLongestNumberAtTheStartAndZeroWithoutOne) {
    for (const ParseCase& c : PARSE_CASES) {
        // The comparison allows for rounding in the last places, treats equal infinities as equal
        // and makes no difference between 0 and -0.
        EXPECT_DOUBLE_EQ(Console::parseNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
