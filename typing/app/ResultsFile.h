// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results file: one line per finished game, appended and never rewritten, so that earlier
// games survive a crash or a full disk. A line that is cut off, damaged or not ours is skipped
// when read.
#include "app/LessonsChoice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameResult {
    std::string When;   // local time, "YYYY-MM-DD HH:MM:SS"
    int Difficulty = 0; // 300, 700 or 1400, the tick period
    std::string WordList;
    int Missed = 0;
    int Right = 0;
    double Wpm = 0;
    double CorrectWpm = 0;
    // Kept since the coach came; a line of an older game has none of them.
    std::optional<double> Accuracy{};    // percent of the letters typed that were right
    std::optional<double> StandardWpm{}; // five characters of right words to a word
    bool Practice = false;               // played with Practise weak keys on
    // A tutor dictionary's game: the lessons (a selection; empty for every lesson) and the mode.
    struct Lessons {
        std::string Selection;
        PlayMode Mode = PlayMode::TurkishToEnglish;

        friend bool operator==(const Lessons&, const Lessons&) = default;
    };
    std::optional<Lessons> Played{};
};

// "Easy", "Medium" or "Hard"; empty for any other period.
std::string_view DifficultyName(int difficulty);

// $XDG_DATA_HOME/klavirun/results, or ~/.local/share/klavirun/results when XDG_DATA_HOME is
// unset or not absolute; empty when neither gives a place. Either argument may be null.
std::string ResultsFilePath(const char* dataHome, const char* home);

// One line without its line feed: a tag, the fields separated by tabs, the word list, the
// fields added later (accuracy, standard WPM, mode; for a tutor dictionary the lessons and how
// they were played), and an end mark. Lines of older games end at the word list and still read.
std::string FormatResult(const GameResult& result);
std::optional<GameResult> ParseResult(std::string_view line);

// Appends one line, making the directory when missing. Throws FileError; earlier lines are
// then as they were.
void AppendResult(const std::string& path, const GameResult& result);

// Every whole line that parses, oldest first; none when the file cannot be read.
std::vector<GameResult> ReadResults(const std::string& path);
