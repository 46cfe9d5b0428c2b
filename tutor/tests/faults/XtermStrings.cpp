// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Apart from the rest: term.h defines macros named like everyday words (lines, columns).
#include "TutorUnderTest.h"

#include <curses.h>
#include <map>
#include <term.h>
#include <unistd.h>

namespace faults {

std::string xtermString(const char* capability) {
    static const bool loaded = [] {
        int error = 0;
        return setupterm(const_cast<char*>("xterm"), STDOUT_FILENO, &error) == OK;
    }();
    static std::map<std::string, std::string> known;
    if (!loaded) {
        return "";
    }
    const auto found = known.find(capability);
    if (found != known.end()) {
        return found->second;
    }
    const char* value = tigetstr(const_cast<char*>(capability));
    const bool present = value != nullptr && value != reinterpret_cast<char*>(-1);
    return known[capability] = present ? value : "";
}

} // namespace faults
