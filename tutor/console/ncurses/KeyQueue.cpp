// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/KeyQueue.h"

#include "console/EscapeSequence.h"
#include "console/ncurses/Keys.h"

#include <algorithm>
#include <curses.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr wint_t ESCAPE = 27;
constexpr std::size_t MAX_QUEUED_KEYS = 1 << 16;

} // namespace

void KeyQueue::takeWaiting() {
    const auto taken = static_cast<std::ptrdiff_t>(queued_.size());
    while (queued_.size() < MAX_QUEUED_KEYS && take(0)) {
    }
    const auto isBreak = [](const KeyEvent& event) {
        return event.kind == KeyEvent::Kind::Character && event.character == BREAK;
    };
    // Keys queued before were looked at when they came.
    if (std::any_of(queued_.begin() + taken, queued_.end(), isBreak)) {
        queued_.assign(1, KeyEvent::ofCharacter(BREAK));
    }
}

bool KeyQueue::take(int waitMs) {
    wtimeout(stdscr, waitMs);
    wint_t key = 0;
    const int kind = wget_wch(stdscr, &key);
    if (kind == ERR) {
        return false;
    }
    if (kind == KEY_CODE_YES) {
        // KEY_RESIZE is taken from the window's size; other keys the tutor has no use for.
        if (const auto special = specialKeyFor(static_cast<int>(key))) {
            queued_.push_back(KeyEvent::ofSpecial(*special));
        }
    } else if (key == ESCAPE) {
        takeEscapeSequence();
    } else {
        queued_.push_back(KeyEvent::ofCharacter(static_cast<char32_t>(key)));
    }
    return true;
}

std::optional<KeyEvent> KeyQueue::next() {
    if (queued_.empty()) {
        return std::nullopt;
    }
    const KeyEvent event = queued_.front();
    queued_.pop_front();
    return event;
}

void KeyQueue::discard() {
    flushinp();
    queued_.clear();
}

// Reads what follows ESC until it makes a whole sequence or nothing more comes in time. Bytes
// of a sequence the tutor does not know must never reach the program as typed text.
void KeyQueue::takeEscapeSequence() {
    std::u32string afterEscape;
    for (;;) {
        const escapesequence::Decoded decoded = escapesequence::decode(afterEscape);
        if (decoded.complete) {
            if (decoded.key) {
                queued_.push_back(KeyEvent::ofSpecial(*decoded.key));
            }
            return;
        }
        wtimeout(stdscr, ESCAPE_DELAY_MS);
        wint_t key = 0;
        const int kind = wget_wch(stdscr, &key);
        if (kind == ERR) {
            if (afterEscape.empty()) {
                queued_.push_back(KeyEvent::ofSpecial(SpecialKey::Escape));
            }
            return; // a lone Esc, or the start of a sequence that broke off: dropped
        }
        if (kind == KEY_CODE_YES) {
            return; // Alt with a key that curses knew: dropped
        }
        afterEscape += static_cast<char32_t>(key);
    }
}

void checkHangUp() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw std::runtime_error("the terminal has gone away");
    }
}
