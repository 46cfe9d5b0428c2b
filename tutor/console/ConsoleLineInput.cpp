#include "Console.h"
#include "KeyCodes.h"
#include "LineItem.h"

#include <algorithm>

namespace {

constexpr std::size_t MAX_LINE = 255;
constexpr std::string_view QUESTION = "? ";
constexpr std::string_view OVERFLOW_TEXT = "Overflow";
constexpr std::string_view REDO_TEXT = "Redo from start";

} // namespace

std::string Console::inputText(bool questionMark) {
    for (;;) {
        if (questionMark) {
            print(QUESTION, PrintEnd::Stay);
        }
        if (auto item = lineitem::textItem(editLine())) {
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
        const lineitem::NumberItem item = lineitem::numberItem(editLine());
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

// Edits one line in place from the cursor, with insertion; a line longer than the rest of
// the row goes on in the next rows, scrolling the window when it reaches the bottom.
std::string Console::editLine() {
    wrapIfPending();
    int startRow = row_;
    const int startColumn = column_;
    std::string line;
    std::size_t caret = 0;
    std::size_t shownLength = 0;

    const auto offset = [&](std::size_t index) {
        return (startRow - 1) * SCREEN_COLUMNS + (startColumn - 1) + static_cast<int>(index);
    };
    const auto moveTo = [&](std::size_t index) {
        row_ = offset(index) / SCREEN_COLUMNS + 1;
        column_ = offset(index) % SCREEN_COLUMNS + 1;
    };
    const auto redraw = [&] {
        // The place after the last byte must be on the screen too: the cursor may stand there.
        while (offset(line.size()) / SCREEN_COLUMNS + 1 > TEXT_ROWS) {
            scrollUp();
            --startRow;
        }
        for (std::size_t i = 0; i < std::max(shownLength, line.size()); ++i) {
            const int at = offset(i);
            const Cell cell =
                i < line.size() ? textCell(static_cast<unsigned char>(line[i])) : blank();
            put(at / SCREEN_COLUMNS + 1, at % SCREEN_COLUMNS + 1, cell);
        }
        shownLength = line.size();
    };

    for (;;) {
        moveTo(caret);
        showCursor(CursorShape::Line);
        const Key key = nextKey();
        if (key.extended) {
            switch (key.code) {
            case SCAN_LEFT:
                caret -= caret > 0 ? 1 : 0;
                break;
            case SCAN_RIGHT:
                caret += caret < line.size() ? 1 : 0;
                break;
            case SCAN_HOME:
                caret = 0;
                break;
            case SCAN_END:
                caret = line.size();
                break;
            case SCAN_DELETE:
                if (caret < line.size()) {
                    line.erase(caret, 1);
                }
                break;
            default:
                break;
            }
        } else if (key.code == ENTER) {
            break;
        } else if (key.code == BACKSPACE) {
            if (caret > 0) {
                line.erase(--caret, 1);
            }
        } else if (key.code == ESCAPE) {
            line.clear();
            caret = 0;
        } else if (key.code < 0x20 && key.code != TAB) {
            continue; // other control keys have no meaning here
        } else if (line.size() >= MAX_LINE) {
            beep();
        } else {
            line.insert(caret++, 1, static_cast<char>(key.code));
        }
        redraw();
    }

    // Enter: the cursor goes after the text (a text ending in the last column leaves the
    // wrap pending, so only one new line follows), then to a new line.
    if (!line.empty() && offset(line.size()) % SCREEN_COLUMNS == 0) {
        moveTo(line.size() - 1);
        column_ = SCREEN_COLUMNS + 1;
    } else {
        moveTo(line.size());
    }
    newLine();
    settle();
    return line;
}
