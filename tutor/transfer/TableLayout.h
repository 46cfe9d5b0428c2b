// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a table that a learner brings is laid out, told from its first lines: the delimiter
// (comma, semicolon or tab, as spreadsheets in different locales write them), and the settings
// that a flash-card program writes at the top of its text export ("#separator:tab",
// "#html:true", "#columns:Front\tBack", "#tags:...", "#deck:...", "#notetype:...").
#include "transfer/DelimitedReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TableLayout {
    char delimiter = ',';
    bool quoting = true;                  // cells may be quoted (not in TSV, where a quote is text)
    bool html = false;                    // cells are HTML: tags are removed and entities decoded
    int settingLines = 0;                 // the "#key:value" lines at the top, which hold no pairs
    std::vector<std::string> columnNames; // from "#columns:", empty when not given
    std::vector<int> ignoredColumns;      // from "#tags column:" and the like, from 0
};

// start: the first bytes of the input, as DelimitedReader::lookAhead gives them. delimiter:
// what the user chose, which wins over the file's own "#separator:" and over the guess. The
// guess takes the candidate found the same number of times, at least once, in most of the
// first lines; the format's own when none is.
TableLayout tableLayoutOf(std::string_view start, TableFormat format,
                          std::optional<char> delimiter);

// The name of a delimiter for messages: "comma", "semicolon", "tab" or the byte in quotes.
std::string delimiterName(char delimiter);

// The byte a --delimiter or "#separator:" value names: comma, semicolon, tab, space, pipe,
// colon (in any case), or a single byte as it is.
std::optional<char> delimiterNamed(std::string_view name);
