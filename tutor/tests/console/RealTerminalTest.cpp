// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The real ncursesw console, run in a pseudo-terminal as TERM=xterm (8 colours, bright ones
// through bold). Keys go in as xterm sends them with the keypad on: Up is ESC O A, F1 ESC O P.
#include "PseudoTerminal.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/wait.h>

namespace {

constexpr const char* DEMO = CONSOLE_DEMO;

// xterm's colour numbers, which differ from the PC's.
constexpr int XTERM_BLACK = 0;
constexpr int XTERM_BLUE = 4;
constexpr int XTERM_CYAN = 6;
constexpr int XTERM_WHITE = 7;

int indexOf(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

void expectSameModes(const termios& before, const termios& after) {
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VINTR], before.c_cc[VINTR]);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

// The rows joined by spaces, so that a message wrapped at the window's edge reads as one.
std::string joinedRows(const PseudoTerminal& terminal) {
    std::string shown = terminal.screenText();
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return shown + ' ';
}

// Waits until the screen, rows joined, shows every one of texts: a message is drawn in more
// than one write, so its first words on screen do not mean the rest is there.
bool waitForMessage(PseudoTerminal& terminal, std::initializer_list<std::string_view> texts) {
    return terminal.waitUntil([&] {
        const std::string shown = joinedRows(terminal);
        return std::all_of(texts.begin(), texts.end(), [&](std::string_view text) {
            return shown.find(text) != std::string::npos;
        });
    });
}

// Starts the demo and waits for its line input.
void startDemo(PseudoTerminal& terminal) {
    terminal.start(DEMO);
    ASSERT_TRUE(terminal.waitForText("Name?")) << terminal.screenText();
}

TEST(RealTerminal, showsTextGlyphsAndColoursAndTakesKeysAsTheConsoleDefines) {
    PseudoTerminal terminal(25, 80);
    startDemo(terminal);

    EXPECT_EQ(terminal.rowText(1), "Console check");
    EXPECT_EQ(terminal.rowText(2), "Add words");
    EXPECT_EQ(terminal.rowText(4), "ÖÜÅÇ ←[31m ░▒▓█") << "no byte acts on the terminal";
    EXPECT_EQ(terminal.rowText(25).rfind("1Ö      2Ü      3Å      4Ç      5$      6", 0), 0U)
        << terminal.rowText(25);
    EXPECT_EQ(terminal.rowText(8), "Name?");

    EXPECT_EQ(indexOf(terminal.cell(1, 1).fg), XTERM_CYAN);
    EXPECT_FALSE(terminal.cell(1, 1).attrs.bold);
    const VTermScreenCell blinking = terminal.cell(2, 1); // colour 31: bright white, blinking
    EXPECT_EQ(indexOf(blinking.fg), XTERM_WHITE);
    EXPECT_TRUE(blinking.attrs.bold);
    EXPECT_TRUE(blinking.attrs.blink);
    const VTermScreenCell lightCyan = terminal.cell(2, 2);
    EXPECT_EQ(indexOf(lightCyan.fg), XTERM_CYAN);
    EXPECT_TRUE(lightCyan.attrs.bold);
    EXPECT_FALSE(lightCyan.attrs.blink);
    EXPECT_EQ(indexOf(terminal.cell(3, 1).bg), XTERM_BLUE);
    EXPECT_EQ(indexOf(terminal.cell(3, 1).fg), XTERM_WHITE);
    EXPECT_EQ(indexOf(terminal.cell(25, 2).fg), XTERM_BLACK);
    EXPECT_EQ(indexOf(terminal.cell(25, 2).bg), XTERM_WHITE);

    terminal.send("abc\r");
    EXPECT_TRUE(terminal.waitForText("You typed: abc")) << terminal.screenText();
    terminal.send("\x1bOA");
    EXPECT_TRUE(terminal.waitForText("Key: 0 72")) << terminal.screenText();
    terminal.send("\x1bOP");
    EXPECT_TRUE(terminal.waitForText("Key: 153")) << "F1 types its soft-key string";
    terminal.send("é");
    EXPECT_TRUE(terminal.waitForText("Key: 130")) << terminal.screenText();
    terminal.send("\x1b");
    EXPECT_TRUE(terminal.waitForText("Key: 27")) << "a lone Esc is a key of its own";
}

struct Ending {
    const char* name;
    const char* keys; // typed at the key prompt; nullptr to send signal instead
    int signal;
    int exitCode; // when it exits; -1 when the signal ends it
};

const Ending ENDINGS[] = {
    {"QuitExitsWith0", "q", 0, 0},
    {"TheFatalErrorReportExitsWith1", "f ", 0, 1},
    {"CtrlCExitsWith130", "\x03", 0, 130},
    {"SigtermEndsIt", nullptr, SIGTERM, -1},
    {"SighupEndsIt", nullptr, SIGHUP, -1},
    {"SigquitEndsIt", nullptr, SIGQUIT, -1},
    {"ACrashSignalEndsIt", nullptr, SIGSEGV, -1},
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, giveTheTerminalBackAsFound) {
    PseudoTerminal terminal(25, 80);
    const termios before = terminal.modes();
    startDemo(terminal);
    terminal.send("x\r");
    ASSERT_TRUE(terminal.waitForText("Press keys")) << terminal.screenText();
    ASSERT_NE(terminal.modes().c_lflag, before.c_lflag) << "the console did not take the modes";

    if (GetParam().keys != nullptr) {
        terminal.send(GetParam().keys);
    } else {
        kill(terminal.pid(), GetParam().signal);
    }
    const std::optional<int> status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    if (GetParam().exitCode >= 0) {
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), GetParam().exitCode);
    } else {
        ASSERT_TRUE(WIFSIGNALED(*status)) << "the signal should end it as by default";
        EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
    }
    expectSameModes(before, terminal.modes());
    EXPECT_EQ(terminal.screenText().find("Console check"), std::string::npos)
        << "the alternate screen was not left:\n"
        << terminal.screenText();
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, Endings, ::testing::ValuesIn(ENDINGS),
                         [](const auto& test) { return std::string(test.param.name); });

struct TypedLine {
    const char* name;
    std::string keys; // sent at the line input, with Enter after them
    const char* line; // what the line input gives
};

// Under TERM=screen-256color curses knows none of the modified keys, so the console reads
// their sequences itself: no byte of them may land in the line.
const TypedLine TYPED_LINES[] = {
    {"CtrlRightIsRight",
     "ab\x1b[1;5C"
     "c",
     "abc"},
    {"CtrlLeftIsLeft",
     "ab\x1b[1;5D"
     "c",
     "acb"},
    {"ShiftHomeIsHome",
     "ab\x1b[1;2H"
     "c",
     "cab"},
    {"AltXIsDropped", "ab\x1bxc", "abc"},
    {"AltOIsDropped", "ab\x1bOc", "ab"}, // ESC O c is an SS3 sequence of its own
    {"AnUnknownFunctionKeyIsDropped", "ab\x1b[24~c", "abc"},
    {"BracketedPasteMarksAreDropped", "\x1b[200~ab\x1b[201~c", "abc"},
    {"ALoneEscErasesTheLine", "ab\x1b", ""},
    {"X10MouseReportIsDropped", "ab\x1b[M !!c", "abc"},
    {"SgrMouseReportIsDropped", "ab\x1b[<0;10;5Mc\x1b[<0;10;5m", "abc"},
    {"FocusReportsAreDropped", "\x1b[Oab\x1b[Ic", "abc"},
    {"OscAnswerIsDropped",
     "ab\x1b]0;t\x07"
     "c",
     "abc"},
    {"AWindowTitleLongerThanAKeySequenceIsDropped", "ab\x1b]l" + std::string(300, 'x') + "\x1b\\c",
     "abc"},
    {"DcsAnswerIsDropped", "ab\x1bP1$r0m\x1b\\c", "abc"},
};

void PrintTo(const TypedLine& typed, std::ostream* out) {
    *out << typed.name;
}

class TypedLines : public ::testing::TestWithParam<TypedLine> {};

// The line input's row once it shows line.
std::string nameRow(std::string_view line) {
    std::string row = "Name? " + std::string(line);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// Types keys into the demo's line input, then Enter once the line shows what they make: Enter
// never arrives while the console still waits to see whether an Esc begins a sequence. A lone
// Esc at the end is typed once the keys before it show, so that what it did is seen, not the
// line as it was before any key.
void typeLine(PseudoTerminal& terminal, std::string_view keys, std::string_view line) {
    if (keys.ends_with('\x1b')) {
        const std::string_view before = keys.substr(0, keys.size() - 1); // plain text here
        terminal.send(before);
        ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(8) == nameRow(before); }))
            << terminal.screenText();
        keys = keys.substr(keys.size() - 1);
    }
    terminal.send(keys);
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(8) == nameRow(line); }))
        << terminal.screenText();
    terminal.send("\r");
}

TEST_P(TypedLines, giveTheLineWithoutStrayBytes) {
    PseudoTerminal terminal(25, 80);
    terminal.start({"env", "TERM=screen-256color", DEMO});
    ASSERT_TRUE(terminal.waitForText("Name?")) << terminal.screenText();
    typeLine(terminal, GetParam().keys, GetParam().line);
    ASSERT_TRUE(terminal.waitForText("You typed:")) << terminal.screenText();
    std::string expected = std::string("You typed: ") + GetParam().line;
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(terminal.rowText(9), expected);
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, TypedLines, ::testing::ValuesIn(TYPED_LINES),
                         [](const auto& test) { return std::string(test.param.name); });

// Where the terminal description names a mouse sequence (xterm's ESC [ <, screen's ESC [ M),
// curses would take that much as a key of its own and leave the rest of the report as typed.
TEST(RealTerminal, mouseReportsAreDroppedWholeWhereCursesKnowsTheMouse) {
    for (const char* term : {"TERM=xterm", "TERM=screen-256color"}) {
        SCOPED_TRACE(term);
        PseudoTerminal terminal(25, 80);
        terminal.start({"env", term, DEMO});
        ASSERT_TRUE(terminal.waitForText("Name?")) << terminal.screenText();
        typeLine(terminal, "a\x1b[<0;10;5Mb\x1b[<0;10;5mc\x1b[M !!d", "abcd");
        ASSERT_TRUE(terminal.waitForText("You typed:")) << terminal.screenText();
        EXPECT_EQ(terminal.rowText(9), "You typed: abcd");
    }
}

void sendInPieces(PseudoTerminal& terminal, const std::string& bytes) {
    constexpr std::size_t PIECE = 1000;
    for (std::size_t at = 0; at < bytes.size(); at += PIECE) {
        terminal.send(std::string_view(bytes).substr(at, PIECE));
    }
}

TEST(RealTerminal, aPasteFarPastTheLimitEndsAtOnce) {
    PseudoTerminal terminal(25, 80);
    startDemo(terminal);
    sendInPieces(terminal, std::string(10'000, 'x') + "\r");
    EXPECT_TRUE(terminal.waitForText("You typed: xxx", std::chrono::seconds(3)))
        << terminal.screenText();
}

TEST(RealTerminal, ctrlCBehindALongPasteEndsTheProgramWithinASecond) {
    PseudoTerminal terminal(25, 80);
    startDemo(terminal);
    sendInPieces(terminal, std::string(10'000, 'x') + "\x03");
    const std::optional<int> status = terminal.waitForExit(std::chrono::seconds(1));
    ASSERT_TRUE(status.has_value()) << "Ctrl+C waited behind the paste";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 130);
}

TEST(RealTerminal, codePage857TakesAndShowsTurkishLetters) {
    PseudoTerminal terminal(25, 80);
    terminal.start({DEMO, "857"});
    ASSERT_TRUE(terminal.waitForText("Name?")) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(4), "ÖÜÅÇ ←[31m ░▒▓█") << "the bytes 437 and 857 share";
    terminal.send("x\r");
    ASSERT_TRUE(terminal.waitForText("You typed: x")) << terminal.screenText();
    terminal.send("ŞşĞğİıÇ\r");
    ASSERT_TRUE(terminal.waitForText("Bytes:")) << terminal.screenText();
    EXPECT_NE(terminal.screenText().find("You typed: ŞşĞğİıÇ"), std::string::npos)
        << terminal.screenText();
    EXPECT_NE(terminal.screenText().find("Bytes: 158 159 166 167 152 141 128"), std::string::npos)
        << terminal.screenText();
}

// The alternate screen is dropped at the end; what the program said last must stay readable.
TEST(RealTerminal, theFarewellIsOnTheNormalScreenAfterQuit) {
    PseudoTerminal terminal(25, 80);
    startDemo(terminal);
    terminal.send("x\rq");
    ASSERT_TRUE(terminal.waitForExit().has_value());
    EXPECT_EQ(terminal.screenText().find("Console check"), std::string::npos);
    EXPECT_NE(terminal.screenText().find("Bye"), std::string::npos) << terminal.screenText();
}

TEST(RealTerminal, theWholeFatalReportIsOnTheNormalScreenAfterTheEnd) {
    PseudoTerminal terminal(25, 80);
    startDemo(terminal);
    terminal.send("x\rf");
    ASSERT_TRUE(terminal.waitForText("Hit any key")) << terminal.screenText();
    terminal.send(" ");
    ASSERT_TRUE(terminal.waitForExit().has_value());
    EXPECT_EQ(terminal.screenText().find("Console check"), std::string::npos);
    EXPECT_NE(terminal.screenText().find("Disk full in module VOCARIN at demo"), std::string::npos)
        << terminal.screenText();
}

TEST(RealTerminal, aTerminalThatCannotMoveTheCursorIsRefusedUntouched) {
    PseudoTerminal terminal(25, 80);
    const termios before = terminal.modes();
    terminal.start({"env", "TERM=dumb", DEMO});
    const std::optional<int> status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(terminal.output(), "VOCARINP: the terminal type TERM=dumb cannot move the cursor, "
                                 "which the tutor needs; run it in a terminal that can\r\n");
    expectSameModes(before, terminal.modes());
}

// Makes a Latin-5 locale in a directory of its own, as a Turkish system without UTF-8 has.
std::optional<std::string> latin5Locales() {
    const std::string directory = ::testing::TempDir() + "console-latin5";
    const std::string command = "mkdir -p '" + directory +
                                "' && localedef -i tr_TR -f ISO-8859-9 '" + directory +
                                "/tr_TR.ISO-8859-9' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    return directory;
}

// A terminal that is not UTF-8 takes bytes 0x80..0x9F as controls: 0x85 scrolls, 0x90 starts
// a device string that swallows what follows.
TEST(RealTerminal, aLatin5TerminalGetsLatin5BytesAndNoControlInText) {
    const std::optional<std::string> locales = latin5Locales();
    if (!locales) {
        GTEST_SKIP() << "no Latin-5 locale can be made here (localedef, locales)";
    }
    PseudoTerminal terminal(25, 80);
    terminal.start({"env", "LOCPATH=" + *locales, "LC_ALL=tr_TR.ISO-8859-9", DEMO});
    ASSERT_TRUE(terminal.waitForText("Name?")) << terminal.output();
    terminal.send("\xd6\xde\r"); // Ö, and Ş, which code page 437 lacks
    ASSERT_TRUE(terminal.waitForText("You typed:")) << terminal.screenText();
    terminal.send("q");
    ASSERT_TRUE(terminal.waitForExit().has_value());

    const std::string& output = terminal.output();
    EXPECT_NE(output.find("\xd6\xdc\xc5\xc7 ?[31m ????"), std::string::npos)
        << "ÖÜÅÇ in Latin-5, the arrow and the blocks as stand-ins";
    EXPECT_NE(output.find("You typed: \xd6"), std::string::npos);
    for (std::size_t at = 0; at < output.size(); ++at) {
        const auto byte = static_cast<unsigned char>(output[at]);
        EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << "C1 control " << int{byte} << " at " << at;
    }
}

TEST(RealTerminal, aWindowTooSmallAsksForTheSizeNeededAndTheTutorGoesOnOnceItFits) {
    PseudoTerminal terminal(23, 80);
    terminal.start(DEMO);
    EXPECT_TRUE(
        waitForMessage(terminal, {"This window is 80x23.", "needs at least 80 columns and 24 rows",
                                  "q or Ctrl+C leaves."}))
        << joinedRows(terminal);
    terminal.send("dropped\r"); // unseen keys are not taken
    terminal.resize(25, 80);
    ASSERT_TRUE(terminal.waitForText("Name?")) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(1), "Console check");
    terminal.send("ok\r");
    EXPECT_TRUE(terminal.waitForText("You typed: ok")) << terminal.screenText();
    terminal.resize(30, 100); // larger is fine: the screen is redrawn where it was
    terminal.send("\x1bOB");
    EXPECT_TRUE(terminal.waitForText("Key: 0 80")) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(1), "Console check");
}

TEST(RealTerminal, runsIn80x24WithoutTheSoftKeyLineAndShowsItAt25Rows) {
    PseudoTerminal terminal(24, 80);
    startDemo(terminal);
    EXPECT_EQ(terminal.rowText(1), "Console check");
    EXPECT_EQ(terminal.screenText().find("1Ö"), std::string::npos) << terminal.screenText();
    terminal.send("x\r\x1bOP"); // F1 still types its soft-key string
    EXPECT_TRUE(terminal.waitForText("Key: 153")) << terminal.screenText();
    terminal.resize(25, 80);
    EXPECT_TRUE(terminal.waitForText("1Ö      2Ü")) << terminal.screenText();
    terminal.resize(24, 80);
    terminal.send("\x1bOB");
    EXPECT_TRUE(terminal.waitForText("Key: 0 80")) << terminal.screenText();
    EXPECT_EQ(terminal.screenText().find("1Ö"), std::string::npos) << terminal.screenText();
}

// However small the window, the message is whole, so the way out can be read.
TEST(RealTerminal, theWaitMessageFitsATinyWindowAndQLeaves) {
    for (const auto& [rows, columns] : {std::pair{10, 40}, {4, 20}, {2, 12}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        PseudoTerminal terminal(rows, columns);
        terminal.start(DEMO);
        EXPECT_TRUE(waitForMessage(terminal, {"80x24", "q "})) << joinedRows(terminal);
        terminal.send("q");
        const std::optional<int> status = terminal.waitForExit();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status));
    }
}

} // namespace
