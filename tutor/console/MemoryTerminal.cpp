// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/MemoryTerminal.h"

#include "console/LenientUtf8.h"

#include <stdexcept>

namespace {

// Keeps the screen as a flat array of cells and plays back a queue of scripted events against a
// clock that moves only when readKey or tone advances it. The scripting calls append to the queue,
// each event carrying the wait gathered before it. readKey takes events off the front, and only
// then does a resize touch the rows and cells. Drawing and reading share one bounds check, with
// rows and columns counted from 1.
constexpr int COLUMNS = 80;

std::string trimmed(std::string row) {
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

} // namespace

MemoryTerminal::MemoryTerminal(int rows) : rows_(rows) {}

void MemoryTerminal::checkPlace(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > COLUMNS) {
        throw std::out_of_range("cell " + std::to_string(row) + "," + std::to_string(column) +
                                " is off the 80x" + std::to_string(rows_) + " screen");
    }
}

void MemoryTerminal::type(std::string_view utf8OrBytes) {
    for (char32_t c : cp437::decodeUtf8OrCp437(utf8OrBytes)) {
        script(KeyEvent::ofCharacter(c));
    }
}

void MemoryTerminal::press(SpecialKey key) {
    script(KeyEvent::ofSpecial(key));
}

void MemoryTerminal::resize() {
    script(KeyEvent::resize());
}

void MemoryTerminal::resize(int rows) {
    script(KeyEvent::resize());
    // The new height travels with the event, so rows() keeps its old value until readKey reaches
    // it.
    events_.back().rows = rows;
}

void MemoryTerminal::wait(std::chrono::milliseconds time) {
    // Waits add up: 100 ms and then 50 ms put 150 ms before the next event, and script() then
    // starts again from zero.
    waitBeforeNext_ += time;
}

void MemoryTerminal::script(const KeyEvent& event) {
    events_.push_back(Scripted{event, waitBeforeNext_});
    waitBeforeNext_ = std::chrono::milliseconds(0);
}

void MemoryTerminal::setTimeOfDay(int hours, int minutes, int seconds, int hundredths) {
    time_ = TimeOfDay{hours, minutes, seconds, hundredths};
}

std::string MemoryTerminal::screenText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += codepage::toUtf8(codePage_, trimmed(rowText(row)));
        if (row < rows_) {
            text += '\n';
        }
    }
    return text;
}

std::string MemoryTerminal::rowText(int row) const {
    checkPlace(row, 1);
    std::string bytes;
    for (int column = 1; column <= COLUMNS; ++column) {
        bytes += static_cast<char>(cellAt(row, column).byte);
    }
    return bytes;
}

std::string MemoryTerminal::foregroundLayer() const {
    constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuv";
    std::string layer;
    for (int row = 1; row <= rows_; ++row) {
        // One byte is one cell here, so the trimmed length is also the last column to report;
        // trailing blanks are left out whatever their colours.
        const std::size_t length = trimmed(rowText(row)).size();
        for (std::size_t column = 1; column <= length; ++column) {
            layer += DIGITS[static_cast<std::size_t>(foregroundAt(row, static_cast<int>(column)))];
        }
        if (row < rows_) {
            layer += '\n';
        }
    }
    return layer;
}

const Cell& MemoryTerminal::cellAt(int row, int column) const {
    checkPlace(row, column);
    return cells_[static_cast<std::size_t>((row - 1) * COLUMNS + column - 1)];
}

int MemoryTerminal::foregroundAt(int row, int column) const {
    const Cell& cell = cellAt(row, column);
    // Blinking adds 16: colour 4 gives 20, which foregroundLayer writes as 'k'.
    return cell.foreground + (cell.blink ? 16 : 0);
}

int MemoryTerminal::backgroundAt(int row, int column) const {
    return cellAt(row, column).background;
}

void MemoryTerminal::draw(int row, int column, const Cell& cell) {
    checkPlace(row, column);
    cells_[static_cast<std::size_t>((row - 1) * COLUMNS + column - 1)] = cell;
}

void MemoryTerminal::placeCursor(int row, int column, CursorShape shape) {
    checkPlace(row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
    cursorShape_ = shape;
}

KeyEvent MemoryTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
    if (timeout && timeout->count() > 0) { // a look at what was typed is no pause
        pauses_.push_back(static_cast<int>(timeout->count()));
    }
    if (events_.empty() && !timeout) {
        throw std::runtime_error("no more scripted keys");
    }
    // A timeout uses up part of the scripted wait. With 500 ms before a key and timeouts of 200
    // ms, two calls return Timeout, leaving 300 and then 100 ms; the third returns the key, and
    // the clock has moved 500 ms in all. A wait equal to the timeout still delivers the key. The
    // timeout is certain to hold a value inside this branch, since an empty queue without one has
    // thrown above.
    if (events_.empty() || (timeout && events_.front().waitBefore > *timeout)) {
        clock_ += *timeout;
        if (!events_.empty()) {
            events_.front().waitBefore -= *timeout;
        }
        return KeyEvent::timeout();
    }
    // Copied, because pop_front destroys the element.
    const Scripted next = events_.front();
    events_.pop_front();
    clock_ += next.waitBefore;
    if (next.event.kind == KeyEvent::Kind::Resize) {
        // 0 marks a resize that keeps the height; the cells are blanked either way.
        rows_ = next.rows != 0 ? next.rows : rows_;
        cells_.fill(Cell{});
    }
    return next.event;
}

void MemoryTerminal::tone(int frequencyHz, int durationMs) {
    tones_.emplace_back(frequencyHz, durationMs);
    clock_ += std::chrono::milliseconds(durationMs);
}
