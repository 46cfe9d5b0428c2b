// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"
#include "console/ncurses/CursesPalette.h"
#include "console/ncurses/KeyQueue.h"
#include "console/ncurses/SizeGuard.h"
#include "system/TonePlayer.h"

#include <array>
#include <termios.h>

struct screen;

// The user's terminal through ncursesw: code page bytes shown as their glyphs in the locale's
// character set, the 16 text colours on 8-colour terminals (bright through bold) and on
// 256-colour ones. While it lives the terminal is the tutor's; it is given back as found when
// this object goes away and when a signal ends the program. Only one may exist at a time.
class NcursesTerminal final : public Terminal {
public:
    // Throws std::runtime_error when standard input and output are not a usable terminal.
    NcursesTerminal();
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    int rows() override;
    void draw(int row, int column, const Cell& cell) override;
    void placeCursor(int row, int column, CursorShape shape) override;
    void present() override;
    void setCodePage(CodePage page) override;
    // While the window is smaller than 80x24 it shows a message naming the size needed and
    // waits, whatever the timeout, until the window is large enough (then Resize), or Ctrl+C
    // or q, which come back as the break key. At 24 rows the soft-key line is left out.
    KeyEvent readKey(std::optional<std::chrono::milliseconds> timeout) override;
    TimeOfDay timeOfDay() override;
    std::chrono::milliseconds monotonicTime() override;
    void tone(int frequencyHz, int durationMs) override;

private:
    screen* screen_ = nullptr;
    termios original_{};
    CursesPalette palette_;
    SizeGuard size_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    CursorShape cursorShape_ = CursorShape::Hidden;
    int shownCursorVisibility_ = -1;
    std::array<wchar_t, 256> glyphs_{}; // each byte as the locale's character set can show it
    KeyQueue keys_;
    TonePlayer tone_{"VOCARINP", 0.25};
};
