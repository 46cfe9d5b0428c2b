// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/Console.h"

#include <algorithm>
#include <charconv>

namespace {

// Lays bytes out on a grid of cells held in memory and passes them on to the terminal. Text goes
// through print(), which decides on a new line beforehand, feeds putByte(), and ends with finish()
// and settle(). put() changes grid and device together, while scrolling changes the grid and then
// draws from it. Text scrolls in rows 1 to 24 only, so the soft-key line in row 25 stays where it
// is. Drawing alone does not show the result: settle() or another call of present() has to follow.
constexpr int SOFT_KEY_ROW = 25;
// Zones start at columns 1, 15, 29, 43 and 57.
constexpr int ZONE_WIDTH = 14;
constexpr int LAST_ZONE_COLUMN = 57; // a move to the next zone from here on is a new line
constexpr unsigned char NEW_LINE_BYTE = 13;
constexpr unsigned char BEEP_BYTE = 7;
constexpr int SOFT_KEY_WIDTH = 8;
constexpr std::size_t SOFT_KEY_KEPT = 15;
constexpr unsigned char LABEL_FOREGROUND = 0; // black on light grey
constexpr unsigned char LABEL_BACKGROUND = 7;

std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

} // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) {
    // Makes the device agree with cells_ from the start, as put() later sends single cells only.
    redrawAll();
    terminal_.present();
}

void Console::setCodePage(CodePage page) {
    codePage_ = page;
    terminal_.setCodePage(page);
    // Cells hold bytes, not glyphs, so the whole screen is drawn again once the terminal knows the
    // new page.
    redrawAll();
    terminal_.present();
}

Cell& Console::cellAt(int row, int column) {
    // Row and column count from 1 and are not checked: row 2, column 1 is index 80.
    return cells_[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + (column - 1))];
}

// Every cell is kept; a window of 24 rows just does not show the soft-key line.
void Console::put(int row, int column, const Cell& cell) {
    cellAt(row, column) = cell;
    if (row <= terminal_.rows()) {
        terminal_.draw(row, column, cell);
    }
}

Cell Console::blank() const {
    return textCell(' ');
}

Cell Console::textCell(unsigned char byte) const {
    // The low four bits are the colour and 16 adds the blinking: 20 is colour 4, blinking.
    return Cell{byte, static_cast<unsigned char>(foreground_ & 15),
                static_cast<unsigned char>(background_), foreground_ >= 16};
}

void Console::clearScreen() {
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            put(row, column, blank());
        }
    }
    // Row 25 is not cleared with the text, but drawn again in the colours now set.
    if (softKeyLineOn_) {
        drawSoftKeyLine();
    }
    row_ = 1;
    column_ = 1;
    bellRungOnScreen_ = false;
    settle();
}

void Console::moveCursor(std::optional<int> row, std::optional<int> column,
                         std::optional<bool> visible) {
    if (row) {
        row_ = std::clamp(*row, 1, TEXT_ROWS);
    }
    // Without a column, column_ stays as it is, even at 81 with a wrap still pending.
    if (column) {
        column_ = std::clamp(*column, 1, SCREEN_COLUMNS);
    }
    if (visible) {
        cursorVisible_ = *visible;
    }
    settle();
}

void Console::setColour(int foreground, std::optional<int> background) {
    foreground_ = std::clamp(foreground, 0, 31);
    if (background) {
        background_ = std::clamp(*background, 0, 7);
    }
}

void Console::print(std::string_view text, PrintEnd end) {
    if (!text.empty()) {
        // endProgram() takes its farewell from here; an empty print does not replace it.
        lastPrinted_ = text;
    }
    // Only the part before a new line has to fit: after it the cursor is in column 1.
    const std::string_view firstLine = text.substr(0, text.find(static_cast<char>(NEW_LINE_BYTE)));
    // Bell bytes take no cell, so they do not count towards the width.
    const auto width = static_cast<int>(firstLine.size()) -
                       static_cast<int>(std::count(firstLine.begin(), firstLine.end(), BEEP_BYTE));
    // At column 75 six cells are left, so seven bytes start on a new line. From column 1 a long
    // text is not moved, but wraps byte by byte.
    if (column_ != 1 && width > SCREEN_COLUMNS + 1 - column_) {
        newLine();
    }
    for (char byte : text) {
        putByte(static_cast<unsigned char>(byte));
    }
    finish(end);
    settle();
}

void Console::printNumber(int value, PrintEnd end) {
    print(numberText(value) + " ", end);
}

std::string Console::numberText(int value) {
    std::string text = std::to_string(value);
    return value < 0 ? text : text.insert(0, 1, ' ');
}

void Console::printFormatted(double number, std::string_view text1, std::string_view text2,
                             PrintEnd end) {
    // Room for any finite double: the largest has 309 digits, plus sign, point and two decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                      std::chars_format::fixed, 2);
    std::string digits(buffer.data(), result.ptr);
    // A number too wide for its 6 columns is shown whole behind a "%", as the template's
    // overflow mark.
    digits = digits.size() > 6 ? "%" + digits : std::string(6 - digits.size(), ' ') + digits;
    // 3.14159 starts the line with "  3.14"; 1234.5 gives "%1234.50", which moves both texts two
    // columns to the right.
    print(digits + fitted(text1, 16) + " " + fitted(text2, 3), end);
}

void Console::setSoftKey(int n, std::string_view text) {
    if (n < 1 || n > 10) {
        return;
    }
    // An n outside 1..10 is ignored. With the line switched off the text is only stored, and
    // showSoftKeys() draws it later.
    softKeys_[static_cast<std::size_t>(n - 1)] = std::string(text.substr(0, SOFT_KEY_KEPT));
    if (softKeyLineOn_) {
        drawSoftKeyLine();
    }
    settle();
}

void Console::setSoftKeyLabel(int n, std::string_view label) {
    if (n < 1 || n > 10) {
        return;
    }
    softKeyLabels_[static_cast<std::size_t>(n - 1)] = std::string(label.substr(0, SOFT_KEY_KEPT));
    if (softKeyLineOn_) {
        drawSoftKeyLine();
    }
    settle();
}

void Console::showSoftKeys() {
    softKeyLineOn_ = true;
    drawSoftKeyLine();
    settle();
}

void Console::drawSoftKeyLine() {
    const Cell labelBlank{' ', LABEL_FOREGROUND, LABEL_BACKGROUND, false};
    for (int n = 1; n <= 10; ++n) {
        int column = (n - 1) * SOFT_KEY_WIDTH + 1;
        const std::string number = std::to_string(n);
        for (char digit : number) {
            put(SOFT_KEY_ROW, column++, textCell(static_cast<unsigned char>(digit)));
        }
        const std::size_t key = static_cast<std::size_t>(n - 1);
        // The typed string hides the label; the label shows only while the key has no string.
        const std::string& label = softKeys_[key].empty() ? softKeyLabels_[key] : softKeys_[key];
        // Each key has 8 columns: number, text and one blank. Keys 1 to 9 show 6 bytes of text,
        // key 10 shows 5.
        const auto labelWidth = static_cast<std::size_t>(SOFT_KEY_WIDTH - 1) - number.size();
        for (std::size_t i = 0; i < labelWidth; ++i) {
            Cell cell = blank();
            if (!label.empty()) {
                cell = labelBlank;
                if (i < label.size()) {
                    // Stored as a cell rather than sent through putByte(), so a byte 13 in the
                    // string takes a cell and starts no new line.
                    cell.byte = static_cast<unsigned char>(label[i]);
                }
            }
            put(SOFT_KEY_ROW, column++, cell);
        }
        put(SOFT_KEY_ROW, column, blank());
    }
}

void Console::putByte(unsigned char byte) {
    if (byte == NEW_LINE_BYTE) {
        newLine();
        return;
    }
    if (byte == BEEP_BYTE) {
        // Bytes come from the file too, where a record of bell bytes would hold the screen up
        // for seconds: one beep per screen tells the user all there is to tell.
        if (!bellRungOnScreen_) {
            bellRungOnScreen_ = true;
            beep();
        }
        return;
    }
    wrapIfPending();
    put(row_, column_, textCell(byte));
    // May become 81. The wrap waits for the next byte, so 80 bytes and a new line move down one
    // row, not two.
    ++column_;
}

void Console::wrapIfPending() {
    if (column_ > SCREEN_COLUMNS) {
        newLine();
    }
}

void Console::newLine() {
    column_ = 1;
    if (row_ < TEXT_ROWS) {
        ++row_;
    } else {
        scrollUp();
    }
}

void Console::scrollUp() {
    // Rows 2 to 24 move up by one. The ranges overlap, which std::copy allows here because the
    // target starts before the source.
    std::copy(cells_.begin() + SCREEN_COLUMNS, cells_.begin() + TEXT_ROWS * SCREEN_COLUMNS,
              cells_.begin());
    // The freed bottom row takes the colours now set.
    std::fill_n(cells_.begin() + (TEXT_ROWS - 1) * SCREEN_COLUMNS, SCREEN_COLUMNS, blank());
    drawRows(TEXT_ROWS);
}

void Console::nextZone() {
    if (column_ >= LAST_ZONE_COLUMN) {
        newLine();
        return;
    }
    // Column 20 goes to 29, and so does column 15, the start of a zone. The target is at most 57,
    // so no wrap can come up, and the blanks overwrite what stood there.
    const int target = ((column_ - 1) / ZONE_WIDTH + 1) * ZONE_WIDTH + 1;
    while (column_ < target) {
        put(row_, column_++, blank());
    }
}

void Console::finish(PrintEnd end) {
    switch (end) {
    case PrintEnd::Stay:
        break;
    case PrintEnd::NewLine:
        newLine();
        break;
    case PrintEnd::NextZone:
        nextZone();
        break;
    }
}

void Console::drawRows(int lastRow) {
    for (int row = 1; row <= std::min(lastRow, terminal_.rows()); ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            terminal_.draw(row, column, cellAt(row, column));
        }
    }
}

void Console::redrawAll() {
    drawRows(SCREEN_ROWS);
    // Keeps the shape now shown instead of the program's setting, so a resize while waitForKey()
    // waits leaves the block cursor. Presenting is left to the caller.
    showCursor(cursorShape_);
}

void Console::showCursor(CursorShape shape) {
    cursorShape_ = shape;
    // With a wrap pending column_ is 81, so the cursor is shown on column 80.
    terminal_.placeCursor(row_, std::min(column_, SCREEN_COLUMNS), shape);
}

void Console::settle() {
    showCursor(cursorVisible_ ? CursorShape::Line : CursorShape::Hidden);
    terminal_.present();
}
