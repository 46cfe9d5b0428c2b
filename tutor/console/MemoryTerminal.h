// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"

#include <array>
#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An 80x25 (or 80x24) screen in memory with scripted keys, for tests. Nothing waits: tones and
// pauses are recorded and a fake clock moves on by their length.
class MemoryTerminal final : public Terminal {
public:
    explicit MemoryTerminal(int rows = 25);

    // Script. type() queues one key press per character: UTF-8 is taken as typed on a UTF-8
    // keyboard (so "Ö" gives byte 0x99), a byte that is not valid UTF-8 as that code page 437
    // byte, "\r" is Enter, "\b" Backspace, "\x1b" Escape, "\x03" Ctrl+C.
    void type(std::string_view utf8OrBytes);
    void press(SpecialKey key);
    // The window changed size (to rows 24 or 25, or kept them): once the console reads the
    // change, the screen is blank until the console draws every cell again.
    void resize();
    void resize(int rows);
    // The user waits this long before the next scripted key: the fake clock moves on by it.
    void wait(std::chrono::milliseconds time);
    void setTimeOfDay(int hours, int minutes, int seconds, int hundredths);
    std::size_t keysLeft() const { return events_.size(); }

    // The rows as UTF-8 from the code page last set, each without trailing blanks, joined by
    // '\n'.
    std::string screenText() const;
    // Row 1..rows(): the 80 bytes, untrimmed.
    std::string rowText(int row) const;
    // Foreground colour numbers as set: 0..15, 16..31 when blinking; each row cut where its
    // text ends, one character per cell ('0'..'9', 'a'..'v' for 10..31), joined by '\n'.
    std::string foregroundLayer() const;
    const Cell& cellAt(int row, int column) const;
    int foregroundAt(int row, int column) const; // 0..31, 16..31 blinking
    int backgroundAt(int row, int column) const; // 0..7
    std::pair<int, int> cursor() const { return {cursorRow_, cursorColumn_}; } // row, column
    CursorShape cursorShape() const { return cursorShape_; }

    const std::vector<std::pair<int, int>>& tones() const { return tones_; } // Hz, ms
    const std::vector<int>& pauses() const { return pauses_; } // ms of each timed key wait

    int rows() override { return rows_; }
    void draw(int row, int column, const Cell& cell) override;
    void placeCursor(int row, int column, CursorShape shape) override;
    void present() override {}
    void setCodePage(CodePage page) override { codePage_ = page; }
    // Throws std::runtime_error when it would wait for a key and none is scripted, so a test
    // that expects the wrong screen fails instead of hanging.
    KeyEvent readKey(std::optional<std::chrono::milliseconds> timeout) override;
    TimeOfDay timeOfDay() override { return time_; }
    std::chrono::milliseconds monotonicTime() override { return clock_; }
    void tone(int frequencyHz, int durationMs) override;

private:
    void script(const KeyEvent& event);

    void checkPlace(int row, int column) const;

    int rows_;
    std::array<Cell, 25 * 80> cells_{};
    struct Scripted {
        KeyEvent event;
        std::chrono::milliseconds waitBefore{0};
        int rows = 0; // of a resize
    };
    std::deque<Scripted> events_;
    std::chrono::milliseconds waitBeforeNext_{0};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    CursorShape cursorShape_ = CursorShape::Hidden;
    std::vector<std::pair<int, int>> tones_;
    std::vector<int> pauses_;
    CodePage codePage_ = CodePage::Cp437;
    TimeOfDay time_{};
    std::chrono::milliseconds clock_{0};
};
