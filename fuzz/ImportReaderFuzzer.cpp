// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The import's reader and line check over arbitrary input. The first byte picks CSV or TSV, the
// code page, a lesson for two columns and folding. Each row is one line (a line break inside
// quotes ends it), rows keep their line order and size limit, a pair always fits a record, and a
// pair written out as the export writes it reads back as the same pair.
#include "text/Utf8.h"
#include "transfer/DelimitedReader.h"
#include "transfer/PairCheck.h"
#include "transfer/PairSource.h"
#include "transfer/TableGlyphs.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A word as an export writes it.
std::string asExported(CodePage page, std::string_view word) {
    std::string text;
    for (const char byte : word) {
        appendUtf8(text, tableCharacterOf(page, static_cast<unsigned char>(byte)));
    }
    return text;
}

void checkPair(const ImportedPair& pair, const PairRules& rules) {
    check(pair.lesson >= 1 && pair.lesson <= 99);
    for (const WordField* word : {&pair.turkish, &pair.english}) {
        check(word->length <= WORD_BYTES);
        check(word->field().substr(word->length).find_first_not_of(' ') == std::string::npos);
    }
    check(pair.turkish.length > 0);
    std::istringstream exported(std::to_string(pair.lesson) + "\t" +
                                asExported(rules.codePage, pair.turkish.word()) + "\t" +
                                asExported(rules.codePage, pair.english.word()) + "\n");
    DelimitedReader reader(exported, TableFormat::Tsv);
    const auto row = reader.next();
    check(row.has_value() && !reader.next());
    ImportedPair same;
    check(!checkRow(*row, rules, same) && same.lesson == pair.lesson &&
          same.turkish.word() == pair.turkish.word() && same.english.word() == pair.english.word());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const TableFormat format = (data[0] & 1) != 0 ? TableFormat::Tsv : TableFormat::Csv;
    PairRules rules;
    rules.codePage = (data[0] & 2) != 0 ? CodePage::Cp857 : CodePage::Cp437;
    rules.lesson = (data[0] & 4) != 0 ? std::optional<int>(7) : std::nullopt;
    rules.fold = (data[0] & 8) != 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream in(input);
    DelimitedReader reader(in, format);
    int line = 0;
    std::size_t rows = 0;
    while (const auto row = reader.next()) {
        // Rows come in the order of their lines (a quoted cell may hold line breaks, and a
        // quote not closed costs its first line alone), and no input runs past the line bound.
        check(row->line > line && row->line <= MAX_INPUT_LINES + 1);
        check(++rows <= size);
        line = row->line;
        std::size_t bytes = 0;
        for (const std::string_view cell : row->cells) {
            bytes += cell.size();
        }
        check(bytes <= MAX_ROW_BYTES && bytes < size);
        check(row->fault.empty() || row->cells.empty());
        isBlankRow(*row);
        ImportedPair pair;
        if (const auto fault = checkRow(*row, rules, pair)) {
            check(!fault->empty());
        } else {
            checkPair(pair, rules);
        }
    }
    // The same input as a learner's table: layout told, header and columns picked.
    std::istringstream again(input);
    TableOptions table;
    table.format = format;
    table.lessonGiven = rules.lesson.has_value();
    PairSource source(again, table);
    rules.delimiter = source.layout().delimiter;
    TableRow row;
    for (std::size_t tableRows = 0; source.next(row);) {
        check(++tableRows <= size);
        check(row.cells.size() <= MAX_ROW_BYTES + 1);
        ImportedPair pair;
        if (!checkRow(row, rules, pair)) {
            checkPair(pair, rules);
        }
    }
    return 0;
}
