// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/DelimitedReader.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr int END = std::char_traits<char>::eof();
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Large enough that a stream call is rare, small enough to be nothing beside a dictionary.
constexpr std::size_t BLOCK_BYTES = 32 * 1024;

} // namespace

DelimitedReader::DelimitedReader(std::istream& in, TableFormat format)
    : in_(*in.rdbuf()), delimiter_(format == TableFormat::Csv ? ',' : '\t'),
      quoting_(format == TableFormat::Csv) {
    markSpecialBytes();
}

void DelimitedReader::setDelimiter(char delimiter, bool quoting) {
    delimiter_ = delimiter;
    quoting_ = quoting;
    markSpecialBytes();
}

std::string_view DelimitedReader::lookAhead() {
    if (!started_) {
        started_ = true;
        skipByteOrderMark();
    }
    peek(); // fills the first block
    return {block_.data() + at_, end_ - at_};
}

void DelimitedReader::markSpecialBytes() {
    plain_.fill(true);
    plainQuoted_.fill(true);
    // Line ends, the delimiter and quotes take the byte-by-byte way, which knows their rules.
    for (const char special : {'\r', '\n', delimiter_}) {
        plain_[static_cast<unsigned char>(special)] = false;
    }
    if (quoting_) {
        plain_['"'] = false;
    }
    for (const char special : {'\r', '\n', '"'}) {
        plainQuoted_[static_cast<unsigned char>(special)] = false;
    }
}

// The next byte without taking it; the block is refilled when used up.
int DelimitedReader::peek() {
    if (at_ == end_) {
        if (inputEnded_) {
            return END;
        }
        block_.resize(BLOCK_BYTES);
        at_ = 0;
        end_ = static_cast<std::size_t>(
            in_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size())));
        if (end_ == 0) {
            return END;
        }
    }
    return static_cast<unsigned char>(block_[at_]);
}

// A CR that a LF follows is part of the line end; any other CR stays in the cell.
int DelimitedReader::get() {
    int c = peek();
    if (c == END) {
        return END;
    }
    ++at_;
    if (c == '\r' && peek() == '\n') {
        c = '\n';
        ++at_;
    }
    if (c == '\n') {
        ++line_;
    }
    return c;
}

void DelimitedReader::fillAhead(std::size_t bytes) {
    if (end_ - at_ >= bytes || inputEnded_) {
        return;
    }
    block_.erase(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(at_));
    end_ -= at_;
    at_ = 0;
    block_.resize(std::max(BLOCK_BYTES, bytes));
    while (end_ < bytes) {
        const std::streamsize got =
            in_.sgetn(block_.data() + end_, static_cast<std::streamsize>(block_.size() - end_));
        if (got <= 0) {
            inputEnded_ = true;
            return;
        }
        end_ += static_cast<std::size_t>(got);
    }
}

void DelimitedReader::skipRestOfLine() {
    for (int c = get(); c != END && c != '\n'; c = get()) {
    }
}

void DelimitedReader::skipByteOrderMark() {
    for (char expected : BYTE_ORDER_MARK) {
        if (peek() != static_cast<unsigned char>(expected)) {
            break;
        }
        ++at_;
    }
}

// How many of the block's next bytes, at most `most`, are plain cell text: they are copied in
// one append instead of one at a time.
std::size_t DelimitedReader::plainRun(bool quoted, std::size_t most) const {
    const std::array<bool, 256>& plain = quoted ? plainQuoted_ : plain_;
    const std::size_t last = at_ + std::min(most, end_ - at_);
    std::size_t pos = at_;
    while (pos < last && plain[static_cast<unsigned char>(block_[pos])]) {
        ++pos;
    }
    return pos - at_;
}

std::optional<TableRow> DelimitedReader::next() {
    TableRow row;
    if (!next(row)) {
        return std::nullopt;
    }
    return row;
}

// A whole line in the block without quotes or a lone CR splits at its delimiters alone, its
// cells left where they lie; any other line takes the byte-by-byte way.
bool DelimitedReader::splitPlainLine(TableRow& row) {
    const char* start = block_.data() + at_;
    const std::size_t reach = std::min(end_ - at_, MAX_ROW_BYTES); // no line end: too long
    row.cells.clear();
    std::size_t cellStart = 0;
    for (std::size_t at = 0; at < reach; ++at) {
        const char c = start[at];
        if (c == delimiter_) {
            row.cells.emplace_back(start + cellStart, at - cellStart);
            cellStart = at + 1;
            continue;
        }
        const bool lineEnd = c == '\n' || (c == '\r' && at + 1 < reach && start[at + 1] == '\n');
        if (lineEnd) {
            row.cells.emplace_back(start + cellStart, at - cellStart);
            row.line = line_++;
            row.fault = {};
            at_ += at + (c == '\r' ? 2 : 1);
            return true;
        }
        if (c == '\r' || (c == '"' && quoting_)) {
            return false; // a lone CR or a quote
        }
    }
    return false; // the line goes on past the block, or is too long
}

bool DelimitedReader::next(TableRow& row) {
    if (!started_) {
        started_ = true;
        skipByteOrderMark();
    }
    if (stopped_ || peek() == END) {
        return false;
    }
    row.unterminated = false;
    if (line_ > MAX_INPUT_LINES) {
        stopped_ = true;
        row.line = line_;
        row.cells.clear();
        row.fault = TOO_MANY_LINES;
        return true;
    }
    if (splitPlainLine(row)) {
        return true;
    }
    // The whole row lies in the block then, so that a quote left open can be read again from
    // the end of its first line.
    fillAhead(MAX_ROW_BYTES + 2);
    const char delimiter = delimiter_;
    row.line = line_;
    row.fault = {};
    row.cells.clear(); // the vector keeps its room from the last row
    cellText_.clear();
    cellStarts_.assign(1, 0);
    std::size_t bytes = 0;
    // Where the row's first line ends when a quoted cell goes on past it, and its number.
    std::optional<std::pair<std::size_t, int>> afterFirstLine;
    auto fail = [&](std::string_view fault, int c) {
        if (afterFirstLine) {
            // Read as one cell of several lines, the row went wrong: its first quote was not
            // closed, which costs the first line alone.
            std::tie(at_, line_) = *afterFirstLine;
            row.fault = QUOTE_NOT_CLOSED;
            return true;
        }
        row.fault = fault;
        stopped_ = fault == LINE_TOO_LONG;
        if (!stopped_ && c != '\n' && c != END) {
            skipRestOfLine();
        }
        return true;
    };
    bool quoted = false;    // inside a quoted cell
    bool cellEnded = false; // after a quoted cell's closing quote
    for (;;) {
        if (!cellEnded) {
            // A run of plain text counts against the row's limit as its bytes would one by one.
            const std::size_t room = bytes < MAX_ROW_BYTES ? MAX_ROW_BYTES - bytes : 0;
            if (const std::size_t run = plainRun(quoted, room); run > 0) {
                cellText_.append(block_.data() + at_, run);
                at_ += run;
                bytes += run;
                continue;
            }
        }
        const int c = get();
        if (c != END && ++bytes > MAX_ROW_BYTES) {
            return fail(LINE_TOO_LONG, c);
        }
        if (quoted) {
            if (c == END) {
                return fail(QUOTE_NOT_CLOSED, c);
            }
            if (c == '\n') {
                if (!afterFirstLine) {
                    afterFirstLine.emplace(at_, line_);
                }
                cellText_ += ' '; // a cell's line break, as a spreadsheet writes it
                continue;
            }
            if (c != '"') {
                cellText_ += static_cast<char>(c);
            } else if (peek() == '"') {
                cellText_ += static_cast<char>(get());
                ++bytes;
            } else {
                quoted = false;
                cellEnded = true;
            }
            continue;
        }
        if (c == END || c == '\n') {
            row.unterminated = c == END;
            takeCells(row);
            return true;
        }
        if (c == delimiter) {
            cellStarts_.push_back(cellText_.size());
            cellEnded = false;
        } else if (cellEnded) {
            return fail(BAD_QUOTING, c); // text after the closing quote
        } else if (c == '"' && quoting_) {
            if (cellText_.size() != cellStarts_.back()) {
                return fail(BAD_QUOTING, c); // a quote inside an unquoted cell
            }
            quoted = true;
        } else {
            cellText_ += static_cast<char>(c);
        }
    }
}

// Once the row's text is complete, so that no append moves it under the cells.
void DelimitedReader::takeCells(TableRow& row) const {
    for (std::size_t n = 0; n < cellStarts_.size(); ++n) {
        const std::size_t end = n + 1 < cellStarts_.size() ? cellStarts_[n + 1] : cellText_.size();
        row.cells.emplace_back(cellText_.data() + cellStarts_[n], end - cellStarts_[n]);
    }
}
