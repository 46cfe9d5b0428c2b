// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/DelimitedReader.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Runs DelimitedReader over short CSV and TSV texts and compares the rows it yields with an
// expected list of strings. Each table entry becomes a test of its own: its input is read through
// a string stream until next() gives nothing, and describe() turns each row into one string, so
// line number, cells and fault are checked together. Faulty rows stay in the list, which also
// shows whether reading goes on after a fault or ends with it.
struct ReaderCase {
    const char* name;
    TableFormat format;
    std::string input;
    // Each row as its line, then its cells joined by '|', or its line and "!" and the fault.
    std::vector<std::string> rows;
};

std::string describe(const TableRow& row) {
    std::string text = std::to_string(row.line) + ":";
    if (!row.fault.empty()) {
        return text + "!" + std::string(row.fault);
    }
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        text += i > 0 ? "|" : "";
        text += row.cells[i];
    }
    return text;
}

const std::vector<ReaderCase> CASES = {
    {"plainCsv", TableFormat::Csv, "1,EV,HOUSE\n2,KEDI,CAT\n", {"1:1|EV|HOUSE", "2:2|KEDI|CAT"}},
    {"lastLineWithoutLineEnd", TableFormat::Csv, "1,EV,HOUSE", {"1:1|EV|HOUSE"}},
    {"crLfLineEnds", TableFormat::Csv, "1,A,B\r\n2,C,D\r\n", {"1:1|A|B", "2:2|C|D"}},
    {"loneCrStaysInTheCell", TableFormat::Csv, "1,A\rB,C\n", {"1:1|A\rB|C"}},
    {"byteOrderMarkPassedOver", TableFormat::Csv, "\xEF\xBB\xBFlesson,a,b\n", {"1:lesson|a|b"}},
    {"emptyCellsKept", TableFormat::Csv, ",,\n\n", {"1:||", "2:"}},
    {"quotedCommaAndDoubledQuote",
     TableFormat::Csv,
     "1,\"A,B\",\"SAY \"\"HI\"\"\"\n",
     {"1:1|A,B|SAY \"HI\""}},
    {"emptyQuotedCell", TableFormat::Csv, "1,\"\",B\n", {"1:1||B"}},
    // A spreadsheet's cell of two lines (RFC 4180) is one cell, its line break a blank.
    {"quotedLineBreakIsABlank",
     TableFormat::Csv,
     "1,\"A\nB\",C\n2,D,E\n",
     {"1:1|A B|C", "3:2|D|E"}},
    {"quotedCrLfIsABlank", TableFormat::Csv, "1,\"A\r\n\r\nB\"\r\n2,D\r\n", {"1:1|A  B", "4:2|D"}},
    // A quote that a later line seems to close, but whose row then goes wrong, was never
    // closed: its first line alone is bad, and reading goes on with the line after it.
    {"quoteClosedOnALaterLineInABadRow",
     TableFormat::Csv,
     "1,\"A,B\n2,C,D\n3,\"E\",F\n",
     {"1:!a quote is not closed", "2:2|C|D", "3:3|E|F"}},
    {"quoteOpenPastTheRowLimit",
     TableFormat::Csv,
     "1,\"A\n" + std::string(MAX_ROW_BYTES, 'B') + "\n",
     {"1:!a quote is not closed", "2:!line too long"}},
    {"quoteOpenOverManyLines", TableFormat::Csv,
     "1,\"A\n" +
         [] {
             std::string lines;
             for (int n = 0; n < 1000; ++n) {
                 lines += "2,B,C\n";
             }
             return lines;
         }(),
     [] {
         std::vector<std::string> rows{"1:!a quote is not closed"};
         for (int n = 0; n < 1000; ++n) {
             rows.push_back(std::to_string(n + 2) + ":2|B|C");
         }
         return rows;
     }()},
    {"quoteNotClosedBeforeCrLf",
     TableFormat::Csv,
     "23,\"merhaba,hello\r\n24,EV,HOUSE\r\n",
     {"1:!a quote is not closed", "2:24|EV|HOUSE"}},
    {"textAfterClosingQuote",
     TableFormat::Csv,
     "1,\"A\"B,C\n2,D,E\n",
     {"1:!bad quoting", "2:2|D|E"}},
    {"quoteInsideUnquotedCell",
     TableFormat::Csv,
     "1,A\"B,C\n2,D,E\n",
     {"1:!bad quoting", "2:2|D|E"}},
    {"quoteNeverClosed", TableFormat::Csv, "1,\"A,B", {"1:!a quote is not closed"}},
    {"tsvTakesQuotesAsText", TableFormat::Tsv, "1\t\"A\"\tB,C\n", {"1:1|\"A\"|B,C"}},
    // Delimiters and line ends after cells of many lengths.
    {"cellsOfManyLengths",
     TableFormat::Csv,
     "1234567,ABCDEFG,HIJKLMNOPQRSTUVW,\n1234567\r\nABCDEFGH\n",
     {"1:1234567|ABCDEFG|HIJKLMNOPQRSTUVW|", "2:1234567", "3:ABCDEFGH"}},
    {"tsvCellsOfManyLengths",
     TableFormat::Tsv,
     "ABCDEFG\t1,2\t\r\n\tX\rY\tZ\n",
     {"1:ABCDEFG|1,2|", "2:|X\rY|Z"}},
    {"longestLineTaken", // its line feed counts against the limit
     TableFormat::Csv,
     "1," + std::string(MAX_ROW_BYTES - 3, 'A') + "\n2,B,C\n",
     {"1:1|" + std::string(MAX_ROW_BYTES - 3, 'A'), "2:2|B|C"}},
    // Its line may never end: the input ends with it, unread.
    {"overlongLineRefusedAndEndsTheInput",
     TableFormat::Csv,
     "2,B,C\n1," + std::string(MAX_ROW_BYTES, 'A') + "\n2,B,C\n",
     {"1:2|B|C", "2:!line too long"}},
    {"overlongQuotedCellEndsTheInput",
     TableFormat::Csv,
     "1,\"" + std::string(MAX_ROW_BYTES, 'A') + "\"\n2,B,C\n",
     {"1:!line too long"}},
};

class DelimitedReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DelimitedReaderCases, splitsRowsAndNamesTheirFaults) {
    const ReaderCase& c = GetParam();
    std::istringstream in(c.input);
    DelimitedReader reader(in, c.format);
    std::vector<std::string> rows;
    // After a line that is too long, next() has to give that one faulty row and then nothing; a
    // row read from the text behind it would make the list too long.
    while (const auto row = reader.next()) {
        rows.push_back(describe(*row));
    }
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Table, DelimitedReaderCases, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
