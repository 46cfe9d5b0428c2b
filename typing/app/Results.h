// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three result lines shown when a game is over.
#include "engine/GameState.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Seconds from the first key to the end, both times of day; a game across midnight counts on
// through it, and 0 becomes 1 so that nothing is divided by zero.
float ElapsedSeconds(float startTime, float endTime);

struct GameFigures {
    double Wpm = 0;        // every SPACE or RETURN per minute
    double CorrectWpm = 0; // words typed right per minute
};
// Over the game's own time, from its first key to its fifteenth miss: the figures of a game
// hold still however long its results stay on screen.
GameFigures Figures(const GameState& game);

std::array<std::string, 3> ResultLines(const GameState& game);

// A result line broken between words into lines no wider than width, as widthOf measures
// text; a word wider than that stands alone on its line. Never empty.
std::vector<std::string> BreakToWidth(std::string_view line, int width,
                                      const std::function<int(std::string_view)>& widthOf);
