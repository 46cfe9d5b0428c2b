#include "transfer/Import.h"

#include "dictionary/DictionaryMessages.h"
#include "dictionary/RecordFields.h"
#include "transfer/PairCheck.h"
#include "transfer/PairIndex.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The pairs the dictionary holds now; fills in the number of whole records.
PairIndex storedPairs(DictionaryFile& dictionary, std::int32_t& records) {
    PairIndex index;
    // The file's size foretells the number of pairs; a wrong guess only costs a growth.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(dictionary.fileName(), error);
    if (!error) {
        index.reserve(
            static_cast<std::size_t>(std::min(bytes / static_cast<std::uintmax_t>(RECORD_LENGTH),
                                              static_cast<std::uintmax_t>(MAX_RECORDS))));
    }
    records = 0;
    PairInserter inserter(index);
    // A read-ahead's records at a time, taken where they lie rather than copied one by one.
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        for (const char* at = run.data(); at != run.data() + run.size(); at += RECORD_LENGTH) {
            ++records;
            const std::string_view lessonField(at + offsetof(WordRecord, lesson), 2);
            if (const int lesson = lessonValue(lessonField); lesson != 0) {
                inserter.add(lesson, PairIndex::Field(at + offsetof(WordRecord, turkish), 16),
                             PairIndex::Field(at + offsetof(WordRecord, english), 16));
            }
        }
    }
    inserter.finish();
    return index;
}

// One lock, one write and one sync per batch: a tutor sharing the file waits milliseconds for a
// batch where it waited for a sync per pair, and the batch's memory stays the same whatever the
// input's size.
constexpr std::size_t BATCH_RECORDS = 1024;

// The pairs the index gained after its first `from`, in the order they were read.
void append(DictionaryFile& dictionary, const PairIndex& index, std::size_t from) {
    std::vector<WordRecord> batch;
    batch.reserve(std::min(BATCH_RECORDS, index.size() - from));
    for (std::size_t n = from; n < index.size(); ++n) {
        WordRecord& record = batch.emplace_back();
        writeLessonField(record.lesson, index.lessonAt(n));
        std::copy_n(index.turkishAt(n).data(), record.turkish.size(), record.turkish.begin());
        std::copy_n(index.englishAt(n).data(), record.english.size(), record.english.begin());
        if (batch.size() == BATCH_RECORDS || n + 1 == index.size()) {
            dictionary.appendRecords(batch);
            batch.clear();
        }
    }
}

} // namespace

ImportSummary importPairs(std::istream& in, TableFormat format, DictionaryFile& dictionary,
                          const ImportOptions& options, std::ostream& problems) {
    // A missing dictionary is made only for pairs to append, so that a refused import leaves
    // nothing behind. Should another program make it in the moment between, its pairs of
    // that moment are not known as present here. When the question fails, open() reports why.
    std::error_code unknown;
    const bool existed = std::filesystem::exists(dictionary.fileName(), unknown) || unknown;
    std::int32_t records = 0;
    PairIndex known;
    if (existed) {
        dictionary.open();
        known = storedPairs(dictionary, records);
    }
    const std::size_t stored = known.size(); // the pairs after these are the ones to add

    ImportSummary summary;
    const PairRules rules{options.codePage, options.lesson};
    DelimitedReader reader(in, format);
    PairInserter inserter(known);
    bool first = true;
    TableRow row; // one row's storage for the whole input
    ImportedPair pair;
    while (reader.next(row)) {
        const bool header = first && isHeaderRow(row);
        first = false;
        if (header) {
            continue;
        }
        if (const auto fault = checkRow(row, rules, pair)) {
            // A blank row is no pair at all. It never passes the check, so only a row that
            // fails is asked whether it is blank.
            if (isBlankRow(row)) {
                continue;
            }
            ++summary.read;
            problems << "line " << row.line << ": " << *fault << '\n';
            ++summary.skipped;
            continue;
        }
        ++summary.read;
        inserter.add(pair.lesson, pair.turkish.bytes, pair.english.bytes);
    }
    inserter.finish();
    summary.alreadyPresent = inserter.alreadyPresent();

    summary.refused = summary.skipped > 0 && !options.skipBad;
    const std::size_t fresh = known.size() - stored;
    if (!summary.refused && fresh > 0) {
        if (!existed) {
            dictionary.open();
        }
        if (records + static_cast<std::int64_t>(fresh) > MAX_RECORDS) {
            dictionary.close();
            throw DictionaryError(std::string(DICTIONARY_FULL),
                                  "importing " + std::to_string(fresh) + " pairs");
        }
        append(dictionary, known, stored);
        summary.added = static_cast<int>(fresh);
    }
    dictionary.close();
    return summary;
}
