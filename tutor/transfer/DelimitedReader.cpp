#include "DelimitedReader.h"

namespace {

constexpr int END = std::char_traits<char>::eof();
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

} // namespace

DelimitedReader::DelimitedReader(std::istream& in, TableFormat format)
    : in_(*in.rdbuf()), format_(format) {}

// A CR that a LF follows is part of the line end; any other CR stays in the cell.
int DelimitedReader::get() {
    int c = in_.sbumpc();
    if (c == '\r' && in_.sgetc() == '\n') {
        c = in_.sbumpc();
    }
    if (c == '\n') {
        ++line_;
    }
    return c;
}

void DelimitedReader::skipRestOfLine() {
    for (int c = get(); c != END && c != '\n'; c = get()) {
    }
}

std::optional<TableRow> DelimitedReader::next() {
    if (!started_) {
        started_ = true;
        for (char expected : BYTE_ORDER_MARK) {
            if (in_.sgetc() != static_cast<unsigned char>(expected)) {
                break;
            }
            in_.sbumpc();
        }
    }
    if (in_.sgetc() == END) {
        return std::nullopt;
    }
    const char delimiter = format_ == TableFormat::Csv ? ',' : '\t';
    TableRow row{line_, {}, {}};
    row.cells.reserve(3); // a pair's columns
    row.cells.emplace_back();
    std::size_t bytes = 0;
    auto fail = [&](std::string_view fault, int c) {
        row.cells.clear();
        row.fault = fault;
        if (c != '\n' && c != END) {
            skipRestOfLine();
        }
        return row;
    };
    bool quoted = false;    // inside a quoted cell
    bool cellEnded = false; // after a quoted cell's closing quote
    for (int c = get();; c = get()) {
        if (c != END && ++bytes > MAX_ROW_BYTES) {
            return fail(LINE_TOO_LONG, c);
        }
        if (quoted) {
            if (c == END) {
                return fail(BAD_QUOTING, c); // the quote is never closed
            }
            if (c != '"') {
                row.cells.back() += static_cast<char>(c);
            } else if (in_.sgetc() == '"') {
                row.cells.back() += static_cast<char>(get());
                ++bytes;
            } else {
                quoted = false;
                cellEnded = true;
            }
            continue;
        }
        if (c == END || c == '\n') {
            return row;
        }
        if (c == delimiter) {
            row.cells.emplace_back();
            cellEnded = false;
        } else if (cellEnded) {
            return fail(BAD_QUOTING, c); // text after the closing quote
        } else if (c == '"' && format_ == TableFormat::Csv) {
            if (!row.cells.back().empty()) {
                return fail(BAD_QUOTING, c); // a quote inside an unquoted cell
            }
            quoted = true;
        } else {
            row.cells.back() += static_cast<char>(c);
        }
    }
}
