// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keys file: beside the results, one line per finished game with what it taught about the
// player's letters, for the word list it was played with. Kept by the rules of LineFile.
#include "engine/KeyTally.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeptKeys {
    std::string When;     // local time, "YYYY-MM-DD HH:MM:SS"
    std::string WordList; // full path of the word list played
    std::vector<LetterCount> Letters;
    std::vector<Confusion> Confusions;
    std::vector<PairCount> Pairs;
};

// The entries of a game's tally, in a fixed order so that a line reads the same every time.
KeptKeys KeepTally(const KeyTally& tally, std::string when, std::string wordList);

// $XDG_DATA_HOME/klavirun/keys, or ~/.local/share/klavirun/keys; empty when neither gives a place.
std::string KeysFilePath(const char* dataHome, const char* home);

// One line without its line feed: a tag, the time, letters, confusions and pairs, the word list
// last, and an end mark. Letters are written as hexadecimal code points.
std::string FormatKeys(const KeptKeys& keys);
std::optional<KeptKeys> ParseKeys(std::string_view line);

// Appends one game. Throws FileError; the earlier games are then as they were.
void AppendKeys(const std::string& path, const KeptKeys& keys);

// The last lastGames games kept for one word list, oldest first; lines of other lists, and
// older lines of this one, are not parsed.
std::vector<KeptKeys> ReadKeys(const std::string& path, std::string_view wordList,
                               std::size_t lastGames = SIZE_MAX);
