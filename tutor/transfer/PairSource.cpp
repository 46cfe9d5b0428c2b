// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairSource.h"

#include "text/Selection.h"
#include "text/Text.h"
#include "transfer/HtmlText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The reasons a row's columns cannot be picked.
constexpr std::string_view MISSING_PICKED_COLUMN = "missing column: the row ends before a column "
                                                   "that the header or --columns picks";
constexpr std::string_view MORE_THAN_THE_HEADER =
    "more columns than the header names (a delimiter inside a word wants quotes)";

// Lower-case ASCII, with the Turkish letters as their plain Latin ones: "İngilizce" and
// "ingilizce", "Türkçe" and "turkce" are one name.
std::string folded(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, char>, 12> LETTERS = {{
        {"ç", 'c'},
        {"Ç", 'c'},
        {"ğ", 'g'},
        {"Ğ", 'g'},
        {"ı", 'i'},
        {"İ", 'i'},
        {"ö", 'o'},
        {"Ö", 'o'},
        {"ş", 's'},
        {"Ş", 's'},
        {"ü", 'u'},
        {"Ü", 'u'},
    }};
    std::string plain;
    for (std::size_t pos = 0; pos < name.size();) {
        const auto letter = std::find_if(LETTERS.begin(), LETTERS.end(), [&](const auto& l) {
            return name.substr(pos).starts_with(l.first);
        });
        if (letter != LETTERS.end()) {
            plain += letter->second;
            pos += letter->first.size();
            continue;
        }
        const char c = name[pos++];
        plain += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return plain;
}

// The cells without the blank ones at the end beyond keep.
void dropTrailingBlanks(TableRow& row, std::size_t keep) {
    while (row.cells.size() > keep && trimSpaces(row.cells.back()).empty()) {
        row.cells.pop_back();
    }
}

bool isBlank(const TableRow& row) {
    return row.fault.empty() && std::all_of(row.cells.begin(), row.cells.end(),
                                            [](auto cell) { return trimSpaces(cell).empty(); });
}

} // namespace

ColumnRole roleOfName(std::string_view name) {
    const std::string plain = folded(trimSpaces(name));
    if (plain == "lesson" || plain == "ders") {
        return ColumnRole::Lesson;
    }
    if (plain == "turkish" || plain == "turkce") {
        return ColumnRole::Turkish;
    }
    if (plain == "english" || plain == "ingilizce") {
        return ColumnRole::English;
    }
    return ColumnRole::Other;
}

PairSource::PairSource(std::istream& in, const TableOptions& options)
    : reader_(in, options.format), options_(options) {
    layout_ = tableLayoutOf(reader_.lookAhead(), options.format, options.delimiter);
    reader_.setDelimiter(layout_.delimiter, layout_.quoting);
}

// A first row is a header when its lesson cell is no lesson number (in any language), or, in
// a table of two columns, when it names the Turkish and English ones.
bool PairSource::isHeader(const TableRow& row) const {
    if (!row.fault.empty() || row.cells.size() < 2) {
        return false;
    }
    if (row.cells.size() == 2) {
        return roleOfName(row.cells[0]) == ColumnRole::Turkish &&
               roleOfName(row.cells[1]) == ColumnRole::English;
    }
    // --columns may say by number where the lesson is.
    std::size_t lesson = 0;
    if (options_.columns.size() == 3) {
        const std::string& item = options_.columns.front();
        std::from_chars(item.data(), item.data() + item.size(), lesson);
        lesson = lesson > 0 ? lesson - 1 : 0;
    }
    return lesson >= row.cells.size() || !lessonNumber(trimSpaces(row.cells[lesson]));
}

// From --columns, else from the header's names, else none: each row is then taken by its
// number of cells.
void PairSource::choosePick() {
    if (!options_.columns.empty()) {
        std::vector<std::size_t> found;
        for (const std::string& item : options_.columns) {
            std::size_t number = 0;
            const auto [end, error] =
                std::from_chars(item.data(), item.data() + item.size(), number);
            if (error == std::errc() && end == item.data() + item.size() && number >= 1) {
                found.push_back(number - 1);
                continue;
            }
            const auto named = std::find_if(header_.begin(), header_.end(), [&](const auto& n) {
                return folded(n) == folded(item);
            });
            if (named == header_.end()) {
                columnsFault_ = "--columns names " + item +
                                (header_.empty() ? ", but the table has no header"
                                                 : ", which the header does not");
                return;
            }
            found.push_back(static_cast<std::size_t>(named - header_.begin()));
        }
        pick_ = found.size() == 3 ? Pick{found[0], found[1], found[2]}
                                  : Pick{std::nullopt, found[0], found[1]};
        return;
    }
    if (header_.empty()) {
        return;
    }
    std::array<std::optional<std::size_t>, 3> roles;
    for (std::size_t n = 0; n < header_.size(); ++n) {
        const ColumnRole role = roleOfName(header_[n]);
        if (role != ColumnRole::Other && !roles[static_cast<std::size_t>(role)]) {
            roles[static_cast<std::size_t>(role)] = n;
        }
    }
    Pick pick{0, 1, 2};
    if (roles[1] && roles[2]) {
        pick = Pick{roles[0], *roles[1], *roles[2]};
    } else if (options_.lessonGiven || header_.size() < 3) {
        pick = Pick{std::nullopt, 0, 1};
    }
    // The columns where each row would have them anyway: rows are taken as they come, and
    // their own faults named.
    const bool asTheyCome = header_.size() <= 3 && pick.turkish + 1 == pick.english &&
                            (pick.lesson ? *pick.lesson == 0 && pick.turkish == 1
                                         : pick.turkish == 0 && header_.size() == 2);
    if (!asTheyCome) {
        pick_ = pick;
    }
}

// Reads up to the first row that is neither a setting, nor blank, nor the header, and shapes
// it; false when there is none.
bool PairSource::begin(TableRow& row) {
    begun_ = true;
    header_ = layout_.columnNames;
    bool more = false;
    while ((more = reader_.next(row)) && (row.line <= layout_.settingLines || isBlank(row))) {
    }
    if (more) {
        shape(row);
    }
    if (more && header_.empty() && isHeader(row)) {
        for (const std::string_view cell : row.cells) {
            const std::string text = layout_.html ? textOfHtml(cell) : std::string(cell);
            header_.emplace_back(trimSpaces(text));
        }
        if ((more = reader_.next(row))) {
            shape(row);
        }
    }
    choosePick();
    return more;
}

// The cells a pair is made of, in place.
void PairSource::shape(TableRow& row) {
    if (!layout_.ignoredColumns.empty()) {
        for (std::size_t n = row.cells.size(); n-- > 0;) {
            if (std::ranges::find(layout_.ignoredColumns, static_cast<int>(n)) !=
                layout_.ignoredColumns.end()) {
                row.cells.erase(row.cells.begin() + static_cast<std::ptrdiff_t>(n));
            }
        }
    }
    // "72,ev,house," from a spreadsheet; with --lesson, "ev,house," too.
    const bool twoColumns =
        options_.lessonGiven && row.cells.size() == 3 && !lessonNumber(trimSpaces(row.cells[0]));
    dropTrailingBlanks(row, twoColumns ? 2 : 3);
}

// The picked cells in the order lesson, Turkish, English; each made text from HTML.
void PairSource::pickCells(TableRow& row) {
    if ((!pick_ && !layout_.html) || !row.fault.empty() || isBlank(row)) {
        return;
    }
    if (pick_) {
        const std::size_t needed =
            std::max({pick_->lesson.value_or(0), pick_->turkish, pick_->english}) + 1;
        if (row.cells.size() < needed) {
            row.fault = MISSING_PICKED_COLUMN;
            return;
        }
        if (!header_.empty() && row.cells.size() > header_.size()) {
            row.fault = MORE_THAN_THE_HEADER;
            return;
        }
        std::array<std::string_view, 3> picked;
        std::size_t count = 0;
        if (pick_->lesson) {
            picked[count++] = row.cells[*pick_->lesson];
        }
        picked[count++] = row.cells[pick_->turkish];
        picked[count++] = row.cells[pick_->english];
        row.cells.assign(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(count));
    }
    if (layout_.html) {
        for (std::size_t n = 0; n < row.cells.size() && n < text_.size(); ++n) {
            text_[n] = textOfHtml(row.cells[n]);
            row.cells[n] = text_[n];
        }
    }
}

bool PairSource::next(TableRow& row) {
    bool more = false;
    if (!begun_) {
        more = begin(row);
    } else if ((more = reader_.next(row))) {
        shape(row);
    }
    if (!more || !columnsFault_.empty()) {
        return false;
    }
    pickCells(row);
    return true;
}
