// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"

#include <deque>
#include <optional>

// The keys read from curses and not yet handed on: escape sequences read whole, and the break
// key overtaking whatever was typed ahead of it.
class KeyQueue {
public:
    static constexpr char32_t BREAK = 3; // Ctrl+C
    // How long the rest of an escape sequence may take: a lone Esc must not wait a second.
    static constexpr int ESCAPE_DELAY_MS = 25;

    // Reads everything typed ahead, so that the break key overtakes the keys queued before it
    // (a long paste, say).
    void takeWaiting();
    // Reads one key within waitMs; false when none came.
    bool take(int waitMs);
    // The oldest key, taken out of the queue.
    std::optional<KeyEvent> next();
    // Drops every key typed so far, read or not.
    void discard();

private:
    void takeEscapeSequence();

    std::deque<KeyEvent> queued_;
};

// Throws std::runtime_error when the terminal's input has hung up, so that a wait for a key
// that no one can type ends.
void checkHangUp();
