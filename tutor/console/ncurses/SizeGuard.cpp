// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/SizeGuard.h"

#include <algorithm>
#include <array>
#include <curses.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

// 24 rows hold the text window; the soft-key line shows from 25 rows on.
constexpr int NEEDED_ROWS = 24;
constexpr int NEEDED_COLUMNS = 80;

// text cut into lines of at most width characters, at blanks where it can.
std::vector<std::string_view> wrapped(std::string_view text, int width) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t take =
            std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(width, 1)));
        if (take < text.size()) {
            const std::size_t blank = text.substr(0, take + 1).rfind(' ');
            if (blank != std::string_view::npos && blank > 0) {
                take = blank;
            }
        }
        lines.push_back(text.substr(0, take));
        text.remove_prefix(take);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    return lines;
}

// Follows the window's size even when curses took the size change in while drawing and so
// never reported it as a key.
void followWindowSize() {
    winsize window{};
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0 &&
        (window.ws_row != rows || window.ws_col != columns)) {
        resizeterm(window.ws_row, window.ws_col);
    }
}

} // namespace

void SizeGuard::start() {
    measure();
    getmaxyx(stdscr, knownRows_, knownColumns_);
    if (tooSmall_) {
        showMessage();
    }
}

void SizeGuard::measure() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall_ = rows < NEEDED_ROWS || columns < NEEDED_COLUMNS;
}

void SizeGuard::showMessage() const {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    // The longest text that fits whole: a message cut off would not tell the way out.
    const std::array<std::string, 3> messages = {
        "This window is " + size +
            ". The tutor needs at least 80 columns and 24 rows (80x24): please make the window "
            "larger, and the tutor goes on by itself. q or Ctrl+C leaves.",
        "Window " + size + ": 80x24 needed. q or Ctrl+C leaves.",
        "80x24 needed; q quits",
    };
    std::vector<std::string_view> lines = wrapped(messages.back(), columns);
    for (const std::string& message : messages) {
        std::vector<std::string_view> candidate = wrapped(message, columns);
        if (static_cast<int>(candidate.size()) <= rows) {
            lines = std::move(candidate);
            break;
        }
    }
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    for (int row = 0; row < std::min(rows, static_cast<int>(lines.size())); ++row) {
        mvaddnstr(row, 0, lines[static_cast<std::size_t>(row)].data(),
                  static_cast<int>(lines[static_cast<std::size_t>(row)].size()));
    }
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
}

std::optional<KeyEvent> SizeGuard::check(KeyQueue& keys) {
    followWindowSize();
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    if (rows == knownRows_ && columns == knownColumns_ && !tooSmall_) {
        return std::nullopt;
    }
    const bool wasTooSmall = tooSmall_;
    measure();
    if (tooSmall_) {
        knownRows_ = rows;
        knownColumns_ = columns;
        return waitUntilLargeEnough(keys);
    }
    return redrawAfterResize(keys, wasTooSmall);
}

// While the window is too small every key but the break key and q, which leave, is dropped: the
// user cannot see what it would answer.
KeyEvent SizeGuard::waitUntilLargeEnough(KeyQueue& keys) {
    for (;;) {
        showMessage();
        wtimeout(stdscr, CHECK_MS);
        wint_t key = 0;
        const int kind = wget_wch(stdscr, &key);
        if (kind == OK && (key == KeyQueue::BREAK || key == L'q' || key == L'Q')) {
            return KeyEvent::ofCharacter(KeyQueue::BREAK);
        }
        if (kind == ERR) {
            checkHangUp();
        }
        followWindowSize();
        measure();
        if (!tooSmall_) {
            return redrawAfterResize(keys, true);
        }
    }
}

// The recovery after any change of size: keys typed while the screen could not be seen are not
// taken, and the screen is cleared for the console to draw it all again.
KeyEvent SizeGuard::redrawAfterResize(KeyQueue& keys, bool wasTooSmall) {
    if (wasTooSmall) {
        keys.discard();
    }
    getmaxyx(stdscr, knownRows_, knownColumns_);
    werase(stdscr);
    clearok(curscr, TRUE);
    return KeyEvent::resize();
}
