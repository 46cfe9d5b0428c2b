#include "Import.h"

#include "PairCheck.h"
#include "dictionary/DictionaryMessages.h"
#include "dictionary/RecordFields.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A pair as stored, for the duplicate check: the lesson's value and both padded fields.
std::string pairKey(int lesson, std::string_view turkish, std::string_view english) {
    std::string key(1, static_cast<char>(lesson));
    key += turkish;
    key += english;
    return key;
}

std::string keyOf(const ImportedPair& pair) {
    std::array<char, 16> turkish{};
    std::array<char, 16> english{};
    writeTextField(turkish, pair.turkish);
    writeTextField(english, pair.english);
    return pairKey(pair.lesson, {turkish.data(), turkish.size()}, {english.data(), english.size()});
}

// The pairs the dictionary holds now; fills in the number of whole records.
std::unordered_set<std::string> storedPairs(DictionaryFile& dictionary, std::int32_t& records) {
    std::unordered_set<std::string> keys;
    records = 0;
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        ++records;
        if (const int lesson = dictionary.lessonNumber(); lesson != 0) {
            keys.insert(pairKey(lesson, dictionary.turkish(), dictionary.english()));
        }
    }
    return keys;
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
    std::unordered_set<std::string> known = storedPairs(dictionary, records);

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
        if (known.insert(keyOf(pair)).second) {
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
