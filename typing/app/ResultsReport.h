// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the kept results say: the personal best line of the results screen and the contents of
// the Results dialog.
#include "app/ResultsFile.h"
#include "desktop/ResultsDialog.h"

#include <optional>
#include <string>
#include <vector>

// The games the dialog's table lists, newest first.
inline constexpr std::size_t TableGames = 500;

// The lines under this game's figures, apart by a line feed: the best correct WPM at its
// difficulty with its word list (and lessons, played the same way) among the kept games, or that
// this game set a new best (never a game without a word right); then this game's accuracy, and
// whether it was practice. Figures compare as shown, to one decimal.
std::string BestLine(const std::vector<GameResult>& earlier, const GameResult& game);

// What a game was played on as the results show it: the word list's file name, and for a tutor
// dictionary its lessons and how they were played ("VOCARIN.DAT, lessons 1-3, Turkish to
// English").
std::string PlayedName(const GameResult& game);

// Seconds since 1970 of a local "YYYY-MM-DD HH:MM:SS".
std::optional<double> SecondsSinceEpoch(const std::string& when);

ResultsView MakeResultsView(const std::vector<GameResult>& results);
