// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// One entry of a dictd database: its headword as the index gives it and its text in the body.
struct DictdEntry {
    std::string headword;
    std::string text;
};

// Every entry of the database whose index is indexPath and body bodyPath (.dict or .dict.dz),
// in the index's order, without the database's own entries (00-database-info and the like).
// Throws DamagedDictionary naming the file at fault: an index line that is no entry
// (headword, tab, offset, tab, length, the numbers in dictd's base 64), an entry past the end
// of the text, a body that does not inflate.
std::vector<DictdEntry> readDictd(const std::string& indexPath, const std::string& bodyPath);
