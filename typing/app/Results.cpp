// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Results.h"

#include "Texts.h"

#include <cstdio>

float ElapsedSeconds(float startTime, int now) {
    float elapsed = static_cast<float>(now) - startTime;
    if (elapsed < 0)
        elapsed += 86400;
    if (elapsed == 0)
        elapsed = 1;
    return elapsed;
}

GameFigures Figures(const GameState& game, int now) {
    const float elapsed = ElapsedSeconds(game.StartTime, now);
    return GameFigures{60.0 * static_cast<unsigned>(game.WordsTyped) / elapsed,
                       60.0 * static_cast<unsigned>(game.RightWords) / elapsed};
}

std::array<std::string, 3> ResultLines(const GameState& game, int now) {
    char text[81];
    std::array<std::string, 3> lines;
    std::snprintf(text, sizeof text, ResultFormat1, game.Missed, game.RightWords);
    lines[0] = text;
    const GameFigures figures = Figures(game, now);
    std::snprintf(text, sizeof text, ResultFormat2, figures.Wpm, figures.CorrectWpm);
    lines[1] = text;
    lines[2] = ResultLine3;
    return lines;
}
