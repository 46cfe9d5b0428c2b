// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/ConsoleKey.h"
#include "console/Terminal.h"
#include "text/CodePage.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Rows 1..24 are the text window, row 25 the soft-key line (left out in a window of 24 rows);
// columns 1..80.
inline constexpr int SCREEN_ROWS = 25;
inline constexpr int TEXT_ROWS = 24;
inline constexpr int SCREEN_COLUMNS = 80;

enum class PrintEnd { Stay, NewLine, NextZone };

// What every line the program writes to standard error starts with.
inline constexpr std::string_view MESSAGE_PREFIX = "VOCARINP: ";

// Thrown to end the program; main() catches it, restores the terminal and exits with the code.
struct ProgramEnd {
    int exitCode;
};

// Exit codes besides 0: the fatal error report, and the break key (Ctrl+C) as shells report
// an interrupted program.
inline constexpr int FATAL_ERROR_EXIT_CODE = 1;
inline constexpr int BREAK_EXIT_CODE = 130;

// The tutor's 80x25 text screen and keyboard. It keeps the whole screen in memory and hands
// the device only cells to draw, so every rule below holds on any Terminal.
class Console {
public:
    explicit Console(Terminal& terminal);

    // The code page of every byte printed, typed and stored; 437 until set.
    void setCodePage(CodePage page);
    CodePage codePage() const { return codePage_; }

    void clearScreen();
    // Any part left out keeps its value. row 1..24, column 1..80.
    void moveCursor(std::optional<int> row, std::optional<int> column = std::nullopt,
                    std::optional<bool> visible = std::nullopt);
    // foreground 0..15, 16..31 the same blinking; background 0..7, kept when not given.
    void setColour(int foreground, std::optional<int> background = std::nullopt);

    // Bytes are in the code page; byte 13 prints as a new line, 7 as a beep (once between
    // clears).
    void print(std::string_view text, PrintEnd end = PrintEnd::NewLine);
    void printNumber(int value, PrintEnd end = PrintEnd::NewLine); // 12 prints " 12 "
    static std::string numberText(int value);                      // " 12"
    // The template "###.##\              \ \ \": number in 6 columns with 2 decimals, text1
    // cut or padded to 16 columns, a blank, text2 in 3 columns.
    void printFormatted(double number, std::string_view text1, std::string_view text2,
                        PrintEnd end = PrintEnd::NewLine);

    void setSoftKey(int n, std::string_view text); // n 1..10, first 15 bytes kept
    // What the line shows for a soft key that types nothing but means something to a screen,
    // such as a hint; an empty label takes it away.
    void setSoftKeyLabel(int n, std::string_view label);
    void showSoftKeys(); // switches the row-25 soft-key line on
    // A function key (1..10) that runs action wherever the keyboard is read and types nothing:
    // a switch that belongs to no one screen. An empty action gives the key back.
    void setKeyAction(int n, std::function<void()> action);
    int cursorRow() const { return row_; }
    // Whether the window has row 25 for the soft-key line now; at 24 rows it is left out.
    bool softKeyLineFits() { return terminal_.rows() >= SCREEN_ROWS; }

    // Block cursor, waits for a key; a..z come back upper-cased. One byte, or two (0 and
    // the scan code) for an extended key. F1..F10 deliver their soft-key strings.
    std::string waitForKey();
    unsigned char readKey(); // one byte, unchanged
    // Forgets the keys typed so far and not yet read, such as the key that ended a pause.
    void discardTypedKeys() {
        pendingKeys_.clear();
        unreadEvents_.clear();
    }

    // Line input with echo; "? " shown first when questionMark. One item per line.
    std::string inputText(bool questionMark = true);
    // inputText(false), except that Esc on an empty line returns nullopt: a way out of a
    // sequence of questions.
    // With a hint, F9 turns the line typed so far into what the hint makes of it.
    using LineHint = std::function<std::string(const std::string& typed)>;
    std::optional<std::string> inputTextOrStop(const LineHint& hint = {});
    // inputText, except that the function key hintKey (1..10) turns the line typed so far into
    // what the hint makes of it.
    std::string inputText(bool questionMark, const LineHint& hint, int hintKey);
    int inputNumber(bool questionMark = true); // -32768..32767; empty line gives 0
    static double parseNumber(std::string_view text);

    void tone(int frequencyHz, int durationMs); // returns when the tone ends
    // Ended early by a key, which stays to be read; an Enter alone ends it and is not read.
    void pause(int seconds);
    void seedRandom();                   // from the time of day
    void seedRandom(std::uint64_t seed); // the same seed gives the same fractions
    double randomFraction();             // [0, 1)

    // Lets the time pass whatever is typed: keys stay to be read, the break key ends the program.
    void idle(std::chrono::milliseconds length);

    // Writes the fatal error report, waits for a key, throws ProgramEnd{1}.
    [[noreturn]] void fatalError(std::string_view message, std::string_view place);
    // Throws ProgramEnd{0}.
    [[noreturn]] void endProgram();
    // What the end leaves to say once the terminal is given back, as glyphs: the text printed
    // last before endProgram() (the farewell), or the fatal error report. Empty until then.
    const std::u32string& lastWords() const { return lastWords_; }

private:
    using Key = ConsoleKey;

    // Where the line being edited stands: it starts at startRow (which moves up when the window
    // scrolls) and startColumn, and shownLength of its cells are on the screen.
    struct LinePlace {
        int startRow = 1;
        int startColumn = 1;
        std::size_t shownLength = 0;
    };

    // Output
    Cell& cellAt(int row, int column);
    void put(int row, int column, const Cell& cell);
    Cell blank() const;
    Cell textCell(unsigned char byte) const; // in the current colours
    void putByte(unsigned char byte);
    void newLine();
    void wrapIfPending();
    void scrollUp();
    void nextZone();
    void finish(PrintEnd end);
    void drawSoftKeyLine();
    void drawRows(int lastRow); // hands the device rows 1..lastRow as held in memory
    void redrawAll();
    void showCursor(CursorShape shape);
    void settle(); // the cursor as the program set it, and the screen shown
    void beep();

    // Keys
    Key nextKey();
    KeyEvent nextEvent();
    // The next key before the monotonic deadline, nothing when none came; a resize redraws on
    // the way and the break key ends the program.
    std::optional<KeyEvent> keyBefore(std::chrono::milliseconds deadline);
    void deliver(const KeyEvent& event);
    static constexpr int HINT_KEY = 9; // of inputTextOrStop
    void refuseKey();                  // a key the program cannot take
    [[noreturn]] void breakProgram();
    static bool isBreak(const KeyEvent& event);

    // Line input
    // nullopt: stopped
    std::optional<std::string> editLine(bool stopOnEscape = false, const LineHint& hint = {},
                                        int hintKey = HINT_KEY);
    void drawLine(const std::string& text, LinePlace& place);
    void moveAlongLine(const LinePlace& place, std::size_t index);
    // Screen cells from the top left corner to the byte at index.
    static int lineOffset(const LinePlace& place, std::size_t index);
    void redo(bool overflow);

    Terminal& terminal_;
    std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> cells_{};
    int row_ = 1;
    int column_ = 1; // 81 after the last column was written: the next byte wraps first
    int foreground_ = 7;
    int background_ = 0;
    bool cursorVisible_ = false;
    CursorShape cursorShape_ = CursorShape::Hidden; // as shown now
    std::array<std::string, 10> softKeys_{};
    std::array<std::string, 10> softKeyLabels_{};
    std::array<std::function<void()>, 10> keyActions_{};
    bool softKeyLineOn_ = false;
    bool bellRungOnScreen_ = false; // since the last clear
    std::deque<Key> pendingKeys_;
    std::deque<KeyEvent> unreadEvents_; // events that ended a pause, to be read next
    std::uint64_t randomState_ = 0;
    std::optional<std::chrono::milliseconds> lastRefusal_; // when a key was last refused
    CodePage codePage_ = CodePage::Cp437;
    std::string lastPrinted_; // the text of the last print
    std::u32string lastWords_;
};
