// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/CodePage.h"

#include <chrono>
#include <optional>

// One character cell of the 80x25 screen. foreground 0..15, background 0..7.
struct Cell {
    unsigned char byte = ' '; // in the code page the terminal was given
    unsigned char foreground = 7;
    unsigned char background = 0;
    bool blink = false;

    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { Hidden, Line, Block };

// Keys that arrive as something other than a character.
enum class SpecialKey {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    Backspace,
    Tab,
    Escape,
    Enter,
    CtrlC,
};

// Function key n, 1..10. The keys are read, decoded and given their soft-key strings by
// number, so F1..F10 must stay in order and together.
constexpr SpecialKey functionKey(int n) {
    return static_cast<SpecialKey>(static_cast<int>(SpecialKey::F1) + n - 1);
}
// 1..10 for F1..F10, 0 for any other key.
constexpr int functionKeyNumber(SpecialKey key) {
    const int n = static_cast<int>(key) - static_cast<int>(SpecialKey::F1) + 1;
    return n >= 1 && n <= 10 ? n : 0;
}
static_assert(functionKey(1) == SpecialKey::F1 && functionKey(5) == SpecialKey::F5 &&
                  functionKey(10) == SpecialKey::F10,
              "F1..F10 follow one another in SpecialKey");

// What the keyboard (or the window) produced.
struct KeyEvent {
    enum class Kind { Character, Special, Resize, Timeout };

    Kind kind = Kind::Timeout;
    char32_t character = 0; // Unicode, for Character; control characters included
    SpecialKey special = SpecialKey::Enter;

    static KeyEvent ofCharacter(char32_t c) { return {Kind::Character, c, SpecialKey::Enter}; }
    static KeyEvent ofSpecial(SpecialKey k) { return {Kind::Special, 0, k}; }
    static KeyEvent resize() { return {Kind::Resize, 0, SpecialKey::Enter}; }
    static KeyEvent timeout() { return {Kind::Timeout, 0, SpecialKey::Enter}; }
};

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// The device under the console. It only renders cells and reads raw events; every rule of
// the screen and the keyboard lives in Console.
class Terminal {
public:
    virtual ~Terminal() = default;

    // Rows the window shows now: 25, or 24, where the row-25 soft-key line has no room.
    virtual int rows() = 0;
    // row 1..rows(), column 1..80; shown at the next present().
    virtual void draw(int row, int column, const Cell& cell) = 0;
    virtual void placeCursor(int row, int column, CursorShape shape) = 0;
    virtual void present() = 0;
    // The code page in which cells' bytes are shown from now on; the caller draws every cell
    // again.
    virtual void setCodePage(CodePage page) = 0;

    // Waits for the next event; Timeout only when a timeout was given and ran out. After a
    // Resize the caller draws every cell again.
    virtual KeyEvent readKey(std::optional<std::chrono::milliseconds> timeout) = 0;

    virtual TimeOfDay timeOfDay() = 0;
    // Only differences of it mean anything.
    virtual std::chrono::milliseconds monotonicTime() = 0;
    // Returns when the tone has ended.
    virtual void tone(int frequencyHz, int durationMs) = 0;
};
