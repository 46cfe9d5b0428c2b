// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "console/Console.h"
#include "console/MemoryTerminal.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using namespace std::string_literals;

// Queues keys on a MemoryTerminal, lets a Console built over it wait for them, and compares what
// comes back. The script has to be filled before the console is asked to wait, because a wait that
// finds it empty throws. A function key with a soft key string turns into the bytes of that
// string, which later waits take one at a time. The terminal also records tones, pauses, cell
// colours and the cursor, so the side effects of waiting and redrawing are checked there.
struct KeyCase {
    const char* name;
    std::string typed; // typed text, or empty when special is used
    std::optional<SpecialKey> special;
    std::string key; // what the wait for a key returns
};

// An extended key comes back as two bytes, 0 and its scan code, so Up is 0 and 0x48, which is 72.
// The s suffix on those literals keeps their length: without it the string would end at the
// leading zero byte and the expected key would be empty.
const KeyCase KEY_CASES[] = {
    {"LettersComeBackUpperCased", "q", {}, "Q"},
    {"CapitalsStay", "Q", {}, "Q"},
    {"DigitsAndPunctuationStay", ",", {}, ","},
    {"NationalLettersAreTheirCodePage437Byte", "é", {}, "\x82"},
    {"EnterIsByte13", "\r", {}, "\r"},
    {"EnterPadKeyIsByte13", "", SpecialKey::Enter, "\r"},
    {"BackspaceIsByte8", "", SpecialKey::Backspace, "\b"},
    {"DeleteCharacterIsBackspaceToo", "\x7f", {}, "\b"},
    {"EscapeIsByte27", "", SpecialKey::Escape, "\x1b"},
    {"UpIsExtended72", "", SpecialKey::Up, "\0\x48"s},
    {"DownIsExtended80", "", SpecialKey::Down, "\0\x50"s},
    {"LeftIsExtended75", "", SpecialKey::Left, "\0\x4b"s},
    {"RightIsExtended77", "", SpecialKey::Right, "\0\x4d"s},
    {"HomeIsExtended71", "", SpecialKey::Home, "\0\x47"s},
    {"EndIsExtended79", "", SpecialKey::End, "\0\x4f"s},
    {"DeleteIsExtended83", "", SpecialKey::Delete, "\0\x53"s},
    {"F1WithoutAStringIsExtended59", "", SpecialKey::F1, "\0\x3b"s},
    {"F10WithoutAStringIsExtended68", "", SpecialKey::F10, "\0\x44"s},
};

// GoogleTest finds this through the namespace of KeyCase, so it has to stay beside the struct.
// Failure messages then show the case name instead of a dump of its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCases, waitForKeyReturnsThem) {
    MemoryTerminal terminal;
    Console console(terminal);
    if (GetParam().special) {
        terminal.press(*GetParam().special);
    } else {
        terminal.type(GetParam().typed);
    }
    EXPECT_EQ(console.waitForKey(), GetParam().key);
}

// The case names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Console, KeyCases, ::testing::ValuesIn(KEY_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ConsoleKeys, readKeyGivesBytesUnchangedAndAnExtendedKeyAsTwo) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("a");
    terminal.press(SpecialKey::Up);
    terminal.type("e");
    EXPECT_EQ(console.readKey(), 'a');
    // Up takes two reads, 0 and then 72, where waitForKey returns both bytes as one key. Letters
    // also keep their case here.
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readKey(), 72);
    EXPECT_EQ(console.readKey(), 'e');
}

TEST(ConsoleKeys, softKeysDeliverTheirBytesOneKeyAtATime) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setSoftKey(1, "\x99");
    console.setSoftKey(6, "ab");
    // Both function keys are queued before the first wait, so the bytes of F1 must be used up
    // before F6 is expanded. The string "ab" then serves two waits, each upper-casing its letter
    // as if it had been typed.
    terminal.press(SpecialKey::F1);
    terminal.press(SpecialKey::F6);
    EXPECT_EQ(console.waitForKey(), "\x99");
    EXPECT_EQ(console.waitForKey(), "A");
    EXPECT_EQ(console.waitForKey(), "B");
}

TEST(ConsoleKeys, aSoftKeyKeepsOnly15Bytes) {
    MemoryTerminal terminal;
    Console console(terminal);
    // The string has 18 bytes; the ten digits and a to e make 15, and f, g and h are dropped.
    // Enter follows in the script because inputText would otherwise run out of keys.
    console.setSoftKey(3, "0123456789abcdefgh");
    terminal.press(SpecialKey::F3);
    terminal.type("\r");
    EXPECT_EQ(console.inputText(), "0123456789abcde");
}

TEST(ConsoleKeys, theSoftKeyLineShowsNumbersAndSixBytesOfEachString) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setColour(3);
    // Keys 6, 7 and 8 are left without a string to show how empty ones are drawn.
    for (const auto& [n, text] : {std::pair{1, "\x99"},
                                  {2, "\x9a"},
                                  {3, "\x8f"},
                                  {4, "\x80"},
                                  {5, "$"},
                                  {9, "LONGER TEXT"},
                                  {10, "0123456789"}}) {
        console.setSoftKey(n, text);
    }
    EXPECT_SCREEN(terminal, "") << "the line stays off until it is switched on";
    console.showSoftKeys();
    // Rows 1 to 24 are blank and add one line break each, so row 25 starts at offset 24. Each key
    // has eight columns, which puts key 9 at column 65 and key 10 at 73. The number 10 takes two
    // of them, leaving room for five bytes of its string, "01234", and the closing blank.
    EXPECT_EQ(terminal.screenText().substr(24),
              "1Ö      2Ü      3Å      4Ç      5$      6       7       8       9LONGER 1001234");
    EXPECT_EQ(terminal.foregroundAt(25, 1), 3) << "the key number in the current colours";
    EXPECT_EQ(terminal.foregroundAt(25, 2), 0) << "the string in black on light grey";
    EXPECT_EQ(terminal.backgroundAt(25, 2), 7);
    EXPECT_EQ(terminal.backgroundAt(25, 7), 7) << "a short string is padded in its colours";
    EXPECT_EQ(terminal.backgroundAt(25, 8), 0) << "then one blank in the current colours";
    // Key 6 starts at column 41, so column 42 is where its string would begin.
    EXPECT_EQ(terminal.backgroundAt(25, 42), 0) << "an empty string shows as plain blanks";
    EXPECT_EQ(terminal.backgroundAt(25, 79), 7);
    EXPECT_EQ(terminal.backgroundAt(25, 80), 0);
}

TEST(ConsoleKeys, theSoftKeyLineIsRedrawnWhenAKeyIsSetAndByEveryClear) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.showSoftKeys();
    console.setSoftKey(2, "x");
    // Offset 8 is column 9, where key 2 starts. The line is already on, so setting the key has to
    // redraw it without a clear.
    EXPECT_EQ(terminal.rowText(25).substr(8, 3), "2x ");
    console.setColour(4, 1);
    console.clearScreen();
    // The clear repaints the number in the new colours, while the string at column 10 keeps its
    // own light grey background.
    EXPECT_EQ(terminal.backgroundAt(25, 1), 1);
    EXPECT_EQ(terminal.backgroundAt(25, 10), 7);
    EXPECT_EQ(terminal.rowText(25).substr(8, 3), "2x ");
}

TEST(ConsoleKeys, aCharacterOutsideCodePage437BeepsAndIsNotAKey) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("łk");
    // One wait covers both characters: the refused one sounds its tone and the wait goes on to the
    // next key.
    EXPECT_EQ(console.waitForKey(), "K");
    EXPECT_EQ(terminal.tones(), (std::vector<std::pair<int, int>>{{800, 250}}));
}

TEST(ConsoleKeys, theCursorIsABlockWhileWaitingAndAfterwardsAsTheProgramSetIt) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.moveCursor(17, 66);
    // The scripted keys run out inside the wait: the cursor is seen as it was shown then.
    EXPECT_THROW(console.waitForKey(), std::runtime_error);
    EXPECT_EQ(terminal.cursorShape(), CursorShape::Block);
    EXPECT_EQ(terminal.cursor(), std::make_pair(17, 66));
    terminal.type("x");
    console.waitForKey();
    // The block belongs to the wait alone. The program never switched its cursor on, so it is
    // hidden again once a key has arrived.
    EXPECT_EQ(terminal.cursorShape(), CursorShape::Hidden);
}

TEST(ConsoleKeys, ctrlCEndsTheProgramFromAnyWait) {
    // A fresh terminal and console for each round keep a key or state left by one wait from
    // reaching the next.
    for (int wait = 0; wait < 4; ++wait) {
        MemoryTerminal terminal;
        Console console(terminal);
        terminal.press(SpecialKey::CtrlC);
        try {
            switch (wait) {
            case 0:
                console.waitForKey();
                break;
            case 1:
                console.readKey();
                break;
            case 2:
                console.pause(5);
                break;
            default:
                console.inputNumber();
                break;
            }
            // Reached only if the wait returns normally, which means that Ctrl+C was swallowed or
            // handed over as a key.
            ADD_FAILURE() << "wait " << wait << " went on after Ctrl+C";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, BREAK_EXIT_CODE);
        }
    }
}

TEST(ConsoleKeys, waitingWithNoScriptedKeyFailsInsteadOfHanging) {
    MemoryTerminal terminal;
    Console console(terminal);
    // The terminal throws when its script is empty, so a test that forgets a key fails at once
    // instead of blocking the run.
    EXPECT_THROW(console.waitForKey(), std::runtime_error);
    EXPECT_THROW(console.inputText(), std::runtime_error);
}

TEST(ConsolePause, lastsItsTimeWithoutAKey) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.pause(2);
    // The console takes seconds and the terminal milliseconds, so 2 becomes a single wait of 2000.
    EXPECT_EQ(terminal.pauses(), std::vector<int>{2000});
}

TEST(ConsolePause, aKeyEndsItAndStaysToBeRead) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type("y");
    console.pause(1);
    EXPECT_EQ(console.waitForKey(), "Y");
}

TEST(ConsolePause, aKeyLeftFromASoftKeyStringEndsItAtOnce) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setSoftKey(1, "ab");
    terminal.press(SpecialKey::F1);
    EXPECT_EQ(console.waitForKey(), "A");
    // The b is still waiting inside the console, not in the terminal's script. The pause has to
    // notice it there, and the empty list of pauses shows that the terminal was not asked to wait
    // at all.
    console.pause(1);
    EXPECT_TRUE(terminal.pauses().empty());
    EXPECT_EQ(console.waitForKey(), "B");
}

TEST(ConsoleTone, passesFrequencyAndDurationOn) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.tone(2500, 40);
    console.tone(40, 40);
    EXPECT_EQ(terminal.tones(), (std::vector<std::pair<int, int>>{{2500, 40}, {40, 40}}));
}

TEST(ConsoleResize, redrawsTheWholeScreenFromItsOwnCopy) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.setSoftKey(1, "F");
    console.showSoftKeys();
    console.setColour(3);
    console.print("kept across a resize");
    // Nothing is printed after the resize, so the text, its colour and the soft key line can come
    // back only from what the console remembers. The key typed next gives the wait something to
    // return, and by then the redraw must be done.
    terminal.resize();
    terminal.type("k");
    EXPECT_EQ(console.waitForKey(), "K");
    EXPECT_SCREEN(terminal, "kept across a resize" + std::string(24, '\n') +
                                "1F      2       3       4       5       6       7       8       9"
                                "       10");
    EXPECT_EQ(terminal.foregroundAt(1, 1), 3);
    EXPECT_EQ(terminal.cursor(), std::make_pair(2, 1));
}

// 80x24 is the default terminal window: it holds the text window, and the soft keys still work
// while their line is left out.
TEST(ConsoleResize, at24RowsTheSoftKeyLineIsLeftOutUntilTheWindowHas25) {
    MemoryTerminal terminal(24);
    Console console(terminal);
    console.setSoftKey(1, "\x99");
    console.showSoftKeys();
    console.clearScreen();
    console.moveCursor(24, 1);
    console.print("bottom row", PrintEnd::Stay);
    // The soft key has to deliver its string although its line has no row to be shown on.
    terminal.press(SpecialKey::F1);
    EXPECT_EQ(console.waitForKey(), "\x99");
    EXPECT_SCREEN(terminal, std::string(24, '\n') + "bottom row");

    // EXPECT_SCREEN skips one leading line break, so 24 of them put the text on row 24, and the
    // break after it leads to row 25.
    const std::string withSoftKeys = std::string(24, '\n') + "bottom row\n" +
                                     "1Ö      2       3       4       5       6       7       8"
                                     "       9       10";
    terminal.resize(25);
    terminal.type("k");
    EXPECT_EQ(console.waitForKey(), "K");
    EXPECT_SCREEN(terminal, withSoftKeys);

    // Shrinking again must drop row 25 without scrolling the text window or moving the cursor,
    // which stays at column 11 after the ten characters of "bottom row".
    terminal.resize(24);
    terminal.type("k");
    EXPECT_EQ(console.waitForKey(), "K");
    EXPECT_SCREEN(terminal, std::string(24, '\n') + "bottom row");
    EXPECT_EQ(terminal.cursor(), std::make_pair(24, 11));

    // The seven characters fit after column 10, so they join row 24. The new line that follows
    // then scrolls the row up to 23, which shows that row 24 is still the last row of the text
    // window.
    console.print("scrolls");
    EXPECT_EQ(terminal.rowText(23).substr(0, 10), "bottom row");
}

} // namespace
