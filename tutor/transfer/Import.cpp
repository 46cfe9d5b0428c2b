#include "Import.h"

#include "PairCheck.h"
#include "PairIndex.h"
#include "dictionary/DictionaryMessages.h"
#include "dictionary/RecordFields.h"

#include <array>
#include <string>
#include <vector>

namespace {

bool insertPair(PairIndex& index, const ImportedPair& pair) {
    std::array<char, 16> turkish{};
    std::array<char, 16> english{};
    writeTextField(turkish, pair.turkish);
    writeTextField(english, pair.english);
    return index.insert(pair.lesson, {turkish.data(), turkish.size()},
                        {english.data(), english.size()});
}

// The pairs the dictionary holds now; fills in the number of whole records.
PairIndex storedPairs(DictionaryFile& dictionary, std::int32_t& records) {
    PairIndex index;
    records = 0;
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        ++records;
        if (const int lesson = dictionary.lessonNumber(); lesson != 0) {
            index.insert(lesson, dictionary.turkish(), dictionary.english());
        }
    }
    return index;
}

void append(DictionaryFile& dictionary, const std::vector<ImportedPair>& pairs) {
    std::int32_t next = dictionary.findAppendRecord();
    for (const ImportedPair& pair : pairs) {
        dictionary.setLesson(pair.lesson);
        dictionary.setTurkish(pair.turkish);
        dictionary.setEnglish(pair.english);
        dictionary.writeAt(next++);
    }
}

} // namespace

ImportSummary importPairs(std::istream& in, TableFormat format, DictionaryFile& dictionary,
                          const ImportOptions& options, std::ostream& problems) {
    dictionary.open();
    std::int32_t records = 0;
    PairIndex known = storedPairs(dictionary, records);

    ImportSummary summary;
    std::vector<ImportedPair> fresh;
    const PairRules rules{options.codePage, options.lesson};
    DelimitedReader reader(in, format);
    bool first = true;
    while (const auto row = reader.next()) {
        const bool header = first && isHeaderRow(*row);
        first = false;
        if (header || isBlankRow(*row)) {
            continue;
        }
        ++summary.read;
        auto checked = checkRow(*row, rules);
        if (const auto* fault = std::get_if<std::string>(&checked)) {
            problems << "line " << row->line << ": " << *fault << '\n';
            ++summary.skipped;
            continue;
        }
        auto& pair = std::get<ImportedPair>(checked);
        if (insertPair(known, pair)) {
            fresh.push_back(std::move(pair));
        } else {
            ++summary.alreadyPresent;
        }
    }

    summary.refused = summary.skipped > 0 && !options.skipBad;
    if (!summary.refused && !fresh.empty()) {
        if (records + static_cast<std::int64_t>(fresh.size()) > MAX_RECORDS) {
            dictionary.close();
            throw DictionaryError(std::string(DICTIONARY_FULL),
                                  "importing " + std::to_string(fresh.size()) + " pairs");
        }
        append(dictionary, fresh);
        summary.added = static_cast<int>(fresh.size());
    }
    dictionary.close();
    return summary;
}
