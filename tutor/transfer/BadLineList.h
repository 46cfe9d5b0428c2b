// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The import's list of bad lines, each "line N: reason", kept short whatever comes in: the first
// MAX_BAD_LINES_SHOWN are listed, the rest counted in one line. While every line read is bad for
// one and the same reason, the lines are held back, so that a file where every line lacks the
// same thing (a flash-card file without --lesson) is told once, with the option that supplies it.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MAX_BAD_LINES_SHOWN = 40;

class BadLineList {
public:
    explicit BadLineList(std::ostream& out) : out_(out) {}

    void bad(int line, std::string_view reason);
    void good(); // a line that is a pair: the lines held back are listed
    // After the last line: the held lines told once, or listed, and the count of the rest.
    void finish();

private:
    void show(int line, std::string_view reason);
    void release();

    std::ostream& out_;
    int count_ = 0;
    std::size_t shown_ = 0;
    int hidden_ = 0;
    bool holding_ = true; // every line so far bad for reason_
    std::string reason_;
    std::vector<int> held_; // no more than are listed
};
