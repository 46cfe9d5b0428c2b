// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/TableLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

namespace {

constexpr std::array<char, 3> CANDIDATES = {',', ';', '\t'};
constexpr int SAMPLE_LINES = 20;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned because std::tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole lines of start (the last may be cut by the end of the look-ahead and is left out
// unless it is all there is).
std::vector<std::string_view> linesOf(std::string_view start) {
    std::vector<std::string_view> lines;
    // The limit of 200 covers setting lines and rows together, so settingLines cannot exceed it
    // either.
    while (!start.empty() && lines.size() < 200) {
        const auto end = start.find('\n');
        if (end == std::string_view::npos) {
            if (lines.empty()) {
                lines.push_back(start);
            }
            break;
        }
        std::string_view line = start.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start.remove_prefix(end + 1);
    }
    return lines;
}

// How often c stands in line outside quotes.
int countOutsideQuotes(std::string_view line, char c) {
    int count = 0;
    bool quoted = false;
    for (const char byte : line) {
        if (byte == '"') {
            // A doubled quote inside a quoted cell flips the state twice and so leaves it as it
            // was.
            quoted = !quoted;
        } else if (byte == c && !quoted) {
            ++count;
        }
    }
    return count;
}

// The candidate found the same number of times in the most lines; ties go to the earlier one.
std::optional<char> guessDelimiter(const std::vector<std::string_view>& lines) {
    std::optional<char> best;
    int bestLines = 0;
    for (const char candidate : CANDIDATES) {
        // Maps a count per line to the number of lines that have it. For "1;ev;house", "2;git;go,
        // leave" and "3;al;take" the comma gives {1: 1} and the semicolon {2: 3}, so the semicolon
        // wins with three agreeing lines.
        std::map<int, int> linesWithCount;
        for (const std::string_view line : lines) {
            // Lines without the candidate are left out; otherwise one that occurs nowhere would
            // agree on zero in every line and win.
            if (const int count = countOutsideQuotes(line, candidate); count > 0) {
                ++linesWithCount[count];
            }
        }
        for (const auto& [count, lineCount] : linesWithCount) {
            // Strictly greater, so that a tie keeps the earlier entry of CANDIDATES.
            if (lineCount > bestLines) {
                best = candidate;
                bestLines = lineCount;
            }
        }
    }
    return best;
}

void readSetting(std::string_view key, std::string_view value, TableLayout& layout,
                 std::optional<char>& separator, std::string_view& columns) {
    const std::string name = lowerCase(trimmed(key));
    value = trimmed(value);
    if (name == "separator") {
        // A value that names no delimiter leaves separator empty, even after an earlier valid
        // setting, and the choice then falls to the guess.
        separator = delimiterNamed(value);
    } else if (name == "html") {
        layout.html = lowerCase(value) == "true";
    } else if (name == "columns") {
        // Only remembered here, because the delimiter that splits the names may be set by a later
        // line. The view points into the caller's start.
        columns = value;
    } else if (name.ends_with(" column")) { // tags, deck, notetype, guid: not pairs
        // A row has at most MAX_ROW_BYTES cells: a larger number names none.
        int column = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), column);
        // The whole value must be a number, so "3x" is ignored. The range is checked before the
        // column is made zero-based: "3" is stored as 2.
        if (error == std::errc() && end == value.data() + value.size() && column > 0 &&
            column <= static_cast<int>(MAX_ROW_BYTES)) {
            layout.ignoredColumns.push_back(column - 1);
        }
    } // tags, deck, notetype and the rest say nothing about the columns
}

} // namespace

TableLayout tableLayoutOf(std::string_view start, TableFormat format,
                          std::optional<char> delimiter) {
    TableLayout layout;
    const std::vector<std::string_view> lines = linesOf(start);
    std::optional<char> separator;
    std::string_view columns;
    // Settings end at the first line that lacks the leading '#' or a colon, a blank line included.
    // Lines of that form further down count as rows.
    while (layout.settingLines < static_cast<int>(lines.size())) {
        const std::string_view line = lines[static_cast<std::size_t>(layout.settingLines)];
        const auto colon = line.find(':');
        if (!line.starts_with('#') || colon == std::string_view::npos) {
            break;
        }
        // The first colon divides the line: "#tags column:3" gives the key "tags column" and the
        // value "3".
        readSetting(line.substr(1, colon - 1), line.substr(colon + 1), layout, separator, columns);
        ++layout.settingLines;
    }
    std::vector<std::string_view> sample;
    // Sampling starts below the settings, whose punctuation would distort the guess. Blank lines
    // are skipped without using up the sample.
    for (std::size_t n = static_cast<std::size_t>(layout.settingLines);
         n < lines.size() && sample.size() < SAMPLE_LINES; ++n) {
        if (!trimmed(lines[n]).empty()) {
            sample.push_back(lines[n]);
        }
    }
    const char own = format == TableFormat::Csv ? ',' : '\t';
    // The guess yields nothing for an empty sample or one with no candidate outside quotes, such
    // as a single column of words; the format's own delimiter then applies.
    layout.delimiter = delimiter.value_or(separator.value_or(guessDelimiter(sample).value_or(own)));
    // A flash-card program quotes a cell that holds its separator, tab or not.
    layout.quoting = layout.delimiter != '\t' || layout.settingLines > 0;
    // Runs after the delimiter is settled. Since from may equal the size, "Front,Back," split at
    // commas gives a third, empty name and later columns keep their positions. After the last
    // name, end is the size and from passes it, which ends the loop.
    for (std::size_t from = 0; !columns.empty() && from <= columns.size();) {
        const auto end = std::min(columns.find(layout.delimiter, from), columns.size());
        layout.columnNames.emplace_back(trimmed(columns.substr(from, end - from)));
        from = end + 1;
    }
    return layout;
}

std::string delimiterName(char delimiter) {
    switch (delimiter) {
    case ',':
        return "comma";
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    default:
        return std::string("'") + delimiter + "'";
    }
}

std::optional<char> delimiterNamed(std::string_view name) {
    // The keys are in lower case because the name is lowered before the search.
    static const std::map<std::string, char> NAMED = {
        {"comma", ','}, {"semicolon", ';'}, {"tab", '\t'},
        {"space", ' '}, {"pipe", '|'},      {"colon", ':'},
    };
    if (const auto named = NAMED.find(lowerCase(name)); named != NAMED.end()) {
        return named->second;
    }
    // The quote and the line-end bytes are refused because they already mark cells and rows. A
    // character of several bytes in UTF-8 fails the size test.
    if (name.size() == 1 && name[0] != '"' && name[0] != '\r' && name[0] != '\n') {
        return name[0];
    }
    return std::nullopt;
}
