// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Results.h"

#include "app/Texts.h"

#include <algorithm>
#include <cstdio>

float ElapsedSeconds(float startTime, float endTime) {
    float elapsed = endTime - startTime;
    // Both times count seconds since midnight, so a negative difference means the day turned
    // during the game: from 86390 to 20 gives -86370, and adding 86400 makes it 30.
    if (elapsed < 0)
        elapsed += 86400;
    if (elapsed == 0)
        elapsed = 1;
    return elapsed;
}

GameFigures Figures(const GameState& game) {
    const float elapsed = ElapsedSeconds(game.StartTime, game.EndTime);
    return GameFigures{60.0 * static_cast<unsigned>(game.WordsTyped) / elapsed,
                       60.0 * static_cast<unsigned>(game.RightWords) / elapsed};
}

std::array<std::string, 3> ResultLines(const GameState& game) {
    // Each formatted line is cut at 80 characters, the last byte being the terminator.
    char text[81];
    std::array<std::string, 3> lines;
    std::snprintf(text, sizeof text, ResultFormat1, game.Missed, game.RightWords);
    lines[0] = text;
    const GameFigures figures = Figures(game);
    std::snprintf(text, sizeof text, ResultFormat2, figures.Wpm, figures.CorrectWpm);
    lines[1] = text;
    lines[2] = ResultLine3;
    return lines;
}

std::vector<std::string> BreakToWidth(std::string_view line, int width,
                                      const std::function<int(std::string_view)>& widthOf) {
    // Starting with one empty line keeps lines.back() valid and makes an empty input give one
    // empty line.
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start < line.size()) {
        // The next word with the spaces before it; the spaces are dropped at a break.
        const std::size_t wordStart = std::min(line.find_first_not_of(' ', start), line.size());
        const std::size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
        const std::string_view spaced = line.substr(start, wordEnd - start);
        std::string& current = lines.back();
        // Trailing spaces have wordStart equal to wordEnd and stay on the current line, so they
        // never open an empty one. The reference current must not be used after emplace_back,
        // which may move the strings.
        if (!current.empty() && widthOf(current + std::string(spaced)) > width &&
            wordStart < wordEnd) {
            lines.emplace_back(line.substr(wordStart, wordEnd - wordStart));
        } else {
            current += spaced;
        }
        // wordEnd lies past at least one character each time, so the loop ends.
        start = wordEnd;
    }
    return lines;
}
