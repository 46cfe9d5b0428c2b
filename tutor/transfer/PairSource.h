// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rows of a learner's table as the cells of pairs: the layout told from its first lines,
// setting lines and a header row passed over, the lesson, Turkish and English cells picked by
// the header's names or --columns, HTML made text, and empty columns at the end left out.
#include "transfer/DelimitedReader.h"
#include "transfer/TableLayout.h"

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <vector>

struct TableOptions {
    TableFormat format = TableFormat::Tsv;
    std::optional<char> delimiter; // --delimiter
    // --columns: the lesson, Turkish and English columns, or the Turkish and English ones, each
    // a number from 1 or a name of the header.
    std::vector<std::string> columns;
    bool lessonGiven = false; // --lesson: rows without a lesson column take it
};

// A header's cell names one of the columns a pair needs, in English or Turkish.
enum class ColumnRole { Lesson, Turkish, English, Other };
ColumnRole roleOfName(std::string_view name);

class PairSource {
public:
    PairSource(std::istream& in, const TableOptions& options);

    // The next row as its lesson, Turkish and English cells, or its Turkish and English cells
    // (then the lesson is --lesson's), or with the fault that keeps it from being a pair;
    // false at the end of the input. Valid until the next call.
    bool next(TableRow& row);

    const TableLayout& layout() const { return layout_; }
    // Before the first row: the input's first bytes, up to a block, as they came.
    std::string_view start() { return reader_.lookAhead(); }
    // The header's names, from a header row or "#columns:"; empty when there is none.
    const std::vector<std::string>& header() const { return header_; }
    // Why --columns cannot be followed, when it cannot; no row is then given.
    const std::string& columnsFault() const { return columnsFault_; }

private:
    struct Pick {
        std::optional<std::size_t> lesson;
        std::size_t turkish = 0;
        std::size_t english = 1;
    };

    bool begin(TableRow& row);
    bool isHeader(const TableRow& row) const;
    void choosePick();
    void shape(TableRow& row);
    void pickCells(TableRow& row);

    DelimitedReader reader_;
    TableOptions options_;
    TableLayout layout_;
    bool begun_ = false;
    std::vector<std::string> header_;
    std::optional<Pick> pick_; // when a header or --columns names the columns
    std::string columnsFault_;
    std::array<std::string, 3> text_; // picked cells made text from HTML
};
