// The import's reader and line check over arbitrary input. The first byte picks CSV or TSV and
// the code page. Rows keep their line order and size limit, a pair always fits a record, and a
// pair written out as the export writes it reads back as the same pair.
#include "transfer/DelimitedReader.h"
#include "transfer/PairCheck.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkPair(const ImportedPair& pair, const PairRules& rules) {
    check(pair.lesson >= 1 && pair.lesson <= 99);
    for (const WordField* word : {&pair.turkish, &pair.english}) {
        check(word->length <= WORD_BYTES);
        check(word->field().substr(word->length).find_first_not_of(' ') == std::string::npos);
    }
    check(pair.turkish.length > 0);
    std::istringstream exported(std::to_string(pair.lesson) + "\t" +
                                codepage::toUtf8(rules.codePage, pair.turkish.word()) + "\t" +
                                codepage::toUtf8(rules.codePage, pair.english.word()) + "\n");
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
    const PairRules rules{(data[0] & 2) != 0 ? CodePage::Cp857 : CodePage::Cp437,
                          (data[0] & 4) != 0 ? std::optional<int>(7) : std::nullopt};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    DelimitedReader reader(in, format);
    int line = 0;
    std::size_t rows = 0;
    while (const auto row = reader.next()) {
        check(row->line > line);
        check(++rows <= size);
        line = row->line;
        std::size_t bytes = 0;
        for (const std::string_view cell : row->cells) {
            bytes += cell.size();
        }
        check(bytes <= MAX_ROW_BYTES && bytes < size);
        check(row->fault.empty() || row->cells.empty());
        isHeaderRow(*row);
        isBlankRow(*row);
        ImportedPair pair;
        if (const auto fault = checkRow(*row, rules, pair)) {
            check(!fault->empty());
        } else {
            checkPair(pair, rules);
        }
    }
    return 0;
}
