// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/CursesPalette.h"

#include <array>
#include <curses.h>

namespace {

// curses numbers its colours differently from the PC's text colours.
constexpr std::array<short, 8> CURSES_COLOUR = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// Pair n shows foreground n % foregrounds on background n / foregrounds. Pair 0 is the
// terminal's own default, which need not be light grey on black, so it is never used: black on
// black shows as blanks in pair 7 (light grey on black), and dark grey on black, which 8-colour
// terminals show as bold black, as dim light grey.
short pairNumber(int foreground, int background, int foregrounds) {
    return static_cast<short>(foreground + background * foregrounds);
}
constexpr short LIGHT_GREY_ON_BLACK = 7;

short cursesColour(int pcColour) {
    return static_cast<short>(CURSES_COLOUR[static_cast<std::size_t>(pcColour & 7)] +
                              (pcColour >= 8 ? 8 : 0));
}

} // namespace

void CursesPalette::setUp() {
    if (!has_colors() || start_color() == ERR) {
        return;
    }
    const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    kind_ = sixteen ? Kind::SixteenColours : Kind::EightColours;
    if (!sixteen && COLOR_PAIRS < 64) {
        kind_ = Kind::Monochrome;
        return;
    }
    const int foregrounds = sixteen ? 16 : 8;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < foregrounds; ++foreground) {
            const short pair = pairNumber(foreground, background, foregrounds);
            if (pair != 0) {
                init_pair(pair, cursesColour(foreground), cursesColour(background));
            }
        }
    }
}

CursesPalette::Look CursesPalette::lookOf(const Cell& cell) const {
    Look look;
    look.attributes = cell.blink ? A_BLINK : A_NORMAL;
    switch (kind_) {
    case Kind::SixteenColours:
        look.pair = pairNumber(cell.foreground, cell.background, 16);
        break;
    case Kind::EightColours:
        look.pair = pairNumber(cell.foreground & 7, cell.background, 8);
        if (look.pair == 0 && cell.foreground == 8) {
            look.pair = LIGHT_GREY_ON_BLACK;
            look.attributes |= A_DIM;
        } else {
            look.attributes |= cell.foreground >= 8 ? A_BOLD : A_NORMAL;
        }
        break;
    case Kind::Monochrome:
        look.attributes |= cell.foreground >= 8 ? A_BOLD : A_NORMAL;
        look.attributes |= cell.background != 0 ? A_REVERSE : A_NORMAL;
        break;
    }
    if (look.pair == 0 && kind_ != Kind::Monochrome) {
        look.blank = true;
        look.pair = LIGHT_GREY_ON_BLACK;
    }
    return look;
}
