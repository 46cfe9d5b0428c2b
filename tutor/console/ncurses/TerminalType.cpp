// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/TerminalType.h"

#include <cstdlib>
#include <curses.h>
#include <stdexcept>
#include <term.h>
#include <unistd.h>

namespace terminaltype {

// Looks TERM up in the terminfo database and throws a readable error if the entry is missing or
// lacks cursor movement. The name quoted there is cut at 40 bytes, with blanks, control and
// non-ASCII bytes turned into question marks; an unset TERM gives an empty name.
std::string shownName() {
    const char* term = std::getenv("TERM");
    std::string shown;
    for (const char* c = term != nullptr ? term : ""; *c != '\0' && shown.size() < 40; ++c) {
        shown += *c > ' ' && *c < 0x7F ? *c : '?';
    }
    return shown;
}

void check() {
    int status = 0;
    // Given a status pointer, setupterm returns an error instead of printing one and exiting.
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        throw std::runtime_error("the terminal type TERM=" + shownName() +
                                 " is unknown; set TERM to your terminal's type");
    }
    const char* moveCursor = tigetstr(const_cast<char*>("cup"));
    const bool canMoveCursor = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
    // Frees the entry on both outcomes, and only after moveCursor, which may point into it, has
    // been tested.
    del_curterm(cur_term);
    if (!canMoveCursor) {
        throw std::runtime_error("the terminal type TERM=" + shownName() +
                                 " cannot move the cursor, which the tutor needs; run it in a "
                                 "terminal that can");
    }
}

} // namespace terminaltype
