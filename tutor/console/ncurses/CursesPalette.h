// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"

// The PC's 16 text colours in curses: on 256-colour terminals as they are, on 8-colour ones with
// bright colours through bold, and on terminals without colour through bold and reverse.
class CursesPalette {
public:
    // How a cell shows: its attributes and colour pair, and whether its glyph must give way to a
    // blank (black on black).
    struct Look {
        unsigned attributes = 0; // curses attributes (attr_t), such as A_BOLD
        short pair = 0;
        bool blank = false;
    };

    // Sets up the colour pairs the terminal can hold; curses must have started.
    void setUp();
    Look lookOf(const Cell& cell) const;

private:
    enum class Kind { Monochrome, EightColours, SixteenColours };

    Kind kind_ = Kind::Monochrome;
};
