// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three result lines shown when a game is over.
#include "GameState.h"

#include <array>
#include <string>

// Seconds from the first key to now, both times of day; a game across midnight counts on
// through it, and 0 becomes 1 so that nothing is divided by zero.
float ElapsedSeconds(float startTime, int now);

struct GameFigures {
    double Wpm = 0;        // every SPACE or RETURN per minute
    double CorrectWpm = 0; // words typed right per minute
};
GameFigures Figures(const GameState& game, int now);

std::array<std::string, 3> ResultLines(const GameState& game, int now);
