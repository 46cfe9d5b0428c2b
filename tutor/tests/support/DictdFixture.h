// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// A small dictd database written by a test, in the form FreeDict's are: an index line per
// entry in dictd's base 64, and a body plain, dictzip, or gzip without the chunk list.
struct FixtureEntry {
    std::string headword;
    std::string text; // "elma /ˈelma/\napple\n"
};

enum class FixtureBody { Plain, Dictzip, Gzip };

// Writes directory/name.index and directory/name.dict (or .dict.dz). Dictzip chunks hold
// chunkLength bytes of the text, so a short one makes entries span chunks.
void writeDictd(const std::filesystem::path& directory, const std::string& name,
                const std::vector<FixtureEntry>& entries, FixtureBody body = FixtureBody::Dictzip,
                std::size_t chunkLength = 64);

// A number in dictd's base 64 ("BRt").
std::string dictdNumber(std::size_t value);
