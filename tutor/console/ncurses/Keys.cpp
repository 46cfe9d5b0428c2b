// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/Keys.h"

#include <curses.h>

// Translates a curses key code into the tutor's own key: function keys by arithmetic, the rest by
// a fixed table, and a code found in neither gives nullopt.
std::optional<SpecialKey> specialKeyFor(int cursesKey) {
    if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(10)) {
        // Curses numbers its function keys consecutively, so KEY_F(3) - KEY_F(0) is 3; KEY_F(11)
        // fails the range test and ends at default.
        return functionKey(cursesKey - KEY_F(0));
    }
    switch (cursesKey) {
    case KEY_UP:
        return SpecialKey::Up;
    case KEY_DOWN:
        return SpecialKey::Down;
    case KEY_LEFT:
        return SpecialKey::Left;
    case KEY_RIGHT:
        return SpecialKey::Right;
    case KEY_HOME:
        return SpecialKey::Home;
    case KEY_END:
        return SpecialKey::End;
    case KEY_PPAGE:
        return SpecialKey::PageUp;
    case KEY_NPAGE:
        return SpecialKey::PageDown;
    case KEY_IC:
        return SpecialKey::Insert;
    case KEY_DC:
        return SpecialKey::Delete;
    case KEY_BACKSPACE:
        return SpecialKey::Backspace;
    case KEY_ENTER:
        return SpecialKey::Enter;
    default:
        return std::nullopt;
    }
}
