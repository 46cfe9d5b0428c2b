// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/Console.h"
#include "console/EditedLine.h"
#include "console/LineItem.h"

#include <algorithm>

namespace {

constexpr std::string_view QUESTION = "? ";
constexpr std::string_view OVERFLOW_TEXT = "Overflow";
constexpr std::string_view REDO_TEXT = "Redo from start";

} // namespace

std::string Console::inputText(bool questionMark) {
    return inputText(questionMark, {}, HINT_KEY);
}

std::string Console::inputText(bool questionMark, const LineHint& hint, int hintKey) {
    for (;;) {
        if (questionMark) {
            print(QUESTION, PrintEnd::Stay);
        }
        if (auto item = lineitem::textItem(*editLine(false, hint, hintKey))) {
            return *item;
        }
        redo(false);
    }
}

std::optional<std::string> Console::inputTextOrStop(const LineHint& hint) {
    for (;;) {
        const auto line = editLine(true, hint);
        if (!line) {
            return std::nullopt;
        }
        if (auto item = lineitem::textItem(*line)) {
            return *item;
        }
        redo(false);
    }
}

int Console::inputNumber(bool questionMark) {
    for (;;) {
        if (questionMark) {
            print(QUESTION, PrintEnd::Stay);
        }
        const lineitem::NumberItem item = lineitem::numberItem(*editLine());
        if (item.status == lineitem::NumberItem::Status::Ok) {
            return item.value;
        }
        redo(item.status == lineitem::NumberItem::Status::Overflow);
    }
}

double Console::parseNumber(std::string_view text) {
    return lineitem::scanNumber(text).value;
}

void Console::redo(bool overflow) {
    newLine();
    if (overflow) {
        print(OVERFLOW_TEXT, PrintEnd::NewLine);
    }
    print(REDO_TEXT, PrintEnd::NewLine);
}

// Edits one line in place from the cursor; a line longer than the rest of the row goes on in
// the next rows, scrolling the window when it reaches the bottom.
std::optional<std::string> Console::editLine(bool stopOnEscape, const LineHint& hint, int hintKey) {
    wrapIfPending();
    LinePlace place{row_, column_, 0};
    EditedLine line;
    for (;;) {
        moveAlongLine(place, line.caret());
        showCursor(CursorShape::Line);
        const Key key = nextKey();
        if (hint && key.extended && key.code == SCAN_F1 + hintKey - 1) {
            line.replace(hint(line.text()));
            drawLine(line.text(), place);
            continue;
        }
        switch (line.step(key)) {
        case EditedLine::Step::Changed:
            drawLine(line.text(), place);
            break;
        case EditedLine::Step::Refused:
            refuseKey();
            break;
        case EditedLine::Step::Ignored:
            break;
        case EditedLine::Step::Stop:
            if (stopOnEscape) {
                settle();
                return std::nullopt;
            }
            break;
        case EditedLine::Step::Ended:
            // The cursor goes after the text (a text ending in the last column leaves the
            // wrap pending, so only one new line follows), then to a new line.
            const std::size_t length = line.text().size();
            if (length > 0 && lineOffset(place, length) % SCREEN_COLUMNS == 0) {
                moveAlongLine(place, length - 1);
                column_ = SCREEN_COLUMNS + 1;
            } else {
                moveAlongLine(place, length);
            }
            newLine();
            settle();
            return line.text();
        }
    }
}

void Console::drawLine(const std::string& text, LinePlace& place) {
    // The place after the last byte must be on the screen too: the cursor may stand there.
    while (lineOffset(place, text.size()) / SCREEN_COLUMNS + 1 > TEXT_ROWS) {
        scrollUp();
        --place.startRow;
    }
    for (std::size_t i = 0; i < std::max(place.shownLength, text.size()); ++i) {
        const int at = lineOffset(place, i);
        const Cell cell = i < text.size() ? textCell(static_cast<unsigned char>(text[i])) : blank();
        put(at / SCREEN_COLUMNS + 1, at % SCREEN_COLUMNS + 1, cell);
    }
    place.shownLength = text.size();
}

int Console::lineOffset(const LinePlace& place, std::size_t index) {
    return (place.startRow - 1) * SCREEN_COLUMNS + (place.startColumn - 1) +
           static_cast<int>(index);
}

void Console::moveAlongLine(const LinePlace& place, std::size_t index) {
    const int at = lineOffset(place, index);
    row_ = at / SCREEN_COLUMNS + 1;
    column_ = at % SCREEN_COLUMNS + 1;
}
