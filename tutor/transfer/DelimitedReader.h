// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Splits CSV (RFC 4180 quoting) or TSV (no quoting), or a table with another delimiter, into
// rows of cells, one row at a time, so memory stays that of one row and one block of input
// whatever the size of the input.
#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TableFormat { Csv, Tsv };

// The reasons a row cannot be split.
inline constexpr std::string_view BAD_QUOTING = "bad quoting";
inline constexpr std::string_view QUOTE_NOT_CLOSED = "a quote is not closed";
inline constexpr std::string_view LINE_TOO_LONG = "line too long";
inline constexpr std::string_view TOO_MANY_LINES = "too many lines";

// Longer rows are refused rather than held: no cell of a pair may pass 16 bytes anyway.
inline constexpr std::size_t MAX_ROW_BYTES = 4096;
// Every input ends, whatever comes in (yes(1), /dev/urandom): a dictionary holds 32767 pairs,
// so an input of more lines than this is no list of pairs and is not read past it.
inline constexpr int MAX_INPUT_LINES = 1'000'000;

struct TableRow {
    int line = 0; // from 1
    // Into the reader's own memory: valid until it reads the next row. A plain line's cells
    // are never copied.
    std::vector<std::string_view> cells;
    std::string_view fault;    // empty when the row was split; the cells are then complete
    bool unterminated = false; // the input ended without a line end after the row
};

class DelimitedReader {
public:
    // CSV splits at commas and takes quotes, TSV splits at tabs and takes none, until
    // setDelimiter says otherwise.
    DelimitedReader(std::istream& in, TableFormat format);

    // The bytes at the start of the input, up to a block of them, without taking them: what
    // the table's layout is told from before the first row is read.
    std::string_view lookAhead();
    // Before the first row: the byte between cells, and whether a cell may be quoted.
    void setDelimiter(char delimiter, bool quoting);

    // The next row, nothing at the end of the input. A row is one line, unless a quoted cell
    // holds a line break (a spreadsheet's cell of two lines): that break is read as a blank.
    // A quote not closed before the input ends or the row passes MAX_ROW_BYTES costs its first
    // line alone, and reading goes on with the line after it. A faulty row ends at the end of
    // its line and reading goes on with the next one, except after a row too long: the input
    // then ends there, unread, since its line may never end (/dev/zero, a file still growing). Past
    // MAX_INPUT_LINES lines, one row of the fault TOO_MANY_LINES ends the input. Line ends are LF
    // or CR LF; a UTF-8 byte order mark at the start is passed over.
    std::optional<TableRow> next();

    // The same into row, whose storage is reused from the last row; false at the end.
    bool next(TableRow& row);

private:
    int peek();
    int get();
    // Makes the block hold at least bytes unread bytes, or all that are left of the input.
    void fillAhead(std::size_t bytes);
    void skipRestOfLine();
    void skipByteOrderMark();
    bool splitPlainLine(TableRow& row);
    std::size_t plainRun(bool quoted, std::size_t most) const;
    void takeCells(TableRow& row) const;
    void markSpecialBytes();

    std::streambuf& in_;
    char delimiter_;
    bool quoting_;
    int line_ = 1;
    bool started_ = false;
    bool stopped_ = false; // a row was too long, or the rows too many

    // The input is taken in large blocks rather than a byte at a time from the stream.
    std::vector<char> block_;
    std::size_t at_ = 0;  // the next byte in block_
    std::size_t end_ = 0; // past the last byte read into block_
    bool inputEnded_ = false;
    // The cells of a row that quotes or a block's end made take the byte-by-byte way: their
    // text one after the other, and where each starts.
    std::string cellText_;
    std::vector<std::size_t> cellStarts_;
    // Bytes that never end a run of cell text, outside and inside quotes.
    std::array<bool, 256> plain_{};
    std::array<bool, 256> plainQuoted_{};
};
