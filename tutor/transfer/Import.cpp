// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/Import.h"

#include "dictionary/DictionaryMessages.h"
#include "dictionary/RecordFields.h"
#include "transfer/BadLineList.h"
#include "transfer/PairCheck.h"
#include "transfer/PairIndex.h"
#include "transfer/Utf8Input.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Calls each(lesson, turkish, english) for every record of bytes that belongs to a lesson.
template <typename Each> void forEachPair(std::span<const char> bytes, Each each) {
    for (const char* at = bytes.data(); at != bytes.data() + bytes.size(); at += RECORD_LENGTH) {
        const std::string_view lessonField(at + offsetof(WordRecord, lesson), 2);
        if (const int lesson = lessonValue(lessonField); lesson != 0) {
            each(lesson, PairIndex::Field(at + offsetof(WordRecord, turkish), 16),
                 PairIndex::Field(at + offsetof(WordRecord, english), 16));
        }
    }
}

// The pairs the dictionary holds now; fills in the number of whole records, and whether every
// byte of them reads alike in both code pages (so that 857 would keep its letters).
PairIndex storedPairs(DictionaryFile& dictionary, CodePage page, std::int32_t& records,
                      bool& alike) {
    PairIndex index(page);
    // The file's size foretells the number of pairs; a wrong guess only costs a growth.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(dictionary.fileName(), error);
    if (!error) {
        index.reserve(
            static_cast<std::size_t>(std::min(bytes / static_cast<std::uintmax_t>(RECORD_LENGTH),
                                              static_cast<std::uintmax_t>(MAX_RECORDS))));
    }
    records = 0;
    alike = true;
    // A read-ahead's records at a time, taken where they lie rather than copied one by one.
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        records += static_cast<std::int32_t>(run.size() / RECORD_LENGTH);
        alike = alike && codepage::readsAlikeInBoth({run.data(), run.size()});
        forEachPair(run, [&](int lesson, PairIndex::Field turkish, PairIndex::Field english) {
            index.insert(lesson, turkish, english);
        });
    }
    return index;
}

// Says how many of the new pairs there is no room for.
std::string dictionaryFull(std::int64_t records, std::int64_t toAdd) {
    const std::int64_t beyond = records + toAdd - MAX_RECORDS;
    return "Dictionary full: it holds " + std::to_string(records) + " records, the import has " +
           std::to_string(toAdd) + " new pairs, " + std::to_string(beyond) +
           " more than there is room for, and a dictionary holds at most " +
           std::to_string(MAX_RECORDS) + " records";
}

// Appends the pairs the index gained after its first `from`, in the order they were read, in
// one journalled step under the lock (all or nothing), leaving out those that other programs
// appended after the first `known` records meanwhile. Every row was checked before: a slow
// input never holds the lock.
void appendFresh(DictionaryFile& dictionary, const PairIndex& index, std::size_t from,
                 std::int32_t known, CodePage page, ImportSummary& summary) {
    std::vector<WordRecord> fresh;
    fresh.reserve(index.size() - from);
    const auto choose = [&](std::span<const char> unseen) {
        PairIndex appendedMeanwhile(page);
        forEachPair(unseen, [&](int lesson, PairIndex::Field turkish, PairIndex::Field english) {
            appendedMeanwhile.insert(lesson, turkish, english);
        });
        fresh.clear();
        for (std::size_t n = from; n < index.size(); ++n) {
            const PairIndex::Field turkish(index.turkishAt(n).data(), 16);
            const PairIndex::Field english(index.englishAt(n).data(), 16);
            if (appendedMeanwhile.contains(index.lessonAt(n), turkish, english)) {
                continue;
            }
            WordRecord& record = fresh.emplace_back();
            writeLessonField(record.lesson, index.lessonAt(n));
            std::copy(turkish.begin(), turkish.end(), record.turkish.begin());
            std::copy(english.begin(), english.end(), record.english.begin());
        }
        return std::span<const WordRecord>(fresh);
    };
    try {
        dictionary.appendUnseen(known, choose);
    } catch (const DictionaryFull& full) {
        throw FileError(dictionaryFull(full.records(), static_cast<std::int64_t>(fresh.size())),
                        full.place());
    }
    summary.added = static_cast<int>(fresh.size());
    summary.alreadyPresent += static_cast<int>(index.size() - from - fresh.size());
}

// The input as UTF-8: read as it comes, or through a conversion from the encoding named or told
// by a byte order mark. Stays where it was made, since the stream points into the conversion.
class DecodedInput {
public:
    DecodedInput(std::istream& in, const std::string& named) {
        std::string encoding = named;
        long long markBytes = 0;
        if (encoding.empty()) {
            encoding = Utf8Input::byteOrderMarkOf(*in.rdbuf());
            markBytes = encoding.empty() ? 0 : 2;
        }
        if (!encoding.empty()) {
            converted_.emplace(&conversion_.emplace(*in.rdbuf(), encoding, markBytes));
        }
        stream_ = converted_ ? &*converted_ : &in;
    }
    DecodedInput(const DecodedInput&) = delete;
    DecodedInput& operator=(const DecodedInput&) = delete;

    std::istream& stream() { return *stream_; }
    bool isConverted() const { return conversion_.has_value(); }
    bool failed() const { return conversion_ && !conversion_->failure().empty(); }
    const std::string& failure() const { return conversion_->failure(); }
    std::string_view notice() const {
        return conversion_ ? std::string_view(conversion_->notice()) : std::string_view();
    }

private:
    std::optional<Utf8Input> conversion_;
    std::optional<std::istream> converted_;
    std::istream* stream_ = nullptr;
};

class Importer {
public:
    Importer(DictionaryFile& dictionary, const ImportOptions& options, std::ostream& problems)
        : dictionary_(dictionary), options_(options), problems_(problems),
          known_(options.codePage) {}

    void run(std::istream& in, TableFormat format, const InputOptions& input,
             const std::function<void()>& beforeAppend);
    ImportSummary& summary() { return summary_; }

private:
    // Whether the rows are read on after the one just taken.
    enum class RowEnd { Next, Stop };

    void readPairs(std::istream& in, TableFormat format, const InputOptions& input);
    TableOptions tableOptions(TableFormat format, const InputOptions& input) const;
    PairRules pairRules(char delimiter) const;
    void readRows(PairSource& source, const PairRules& rules, const DecodedInput& decoded);
    RowEnd takeRow(const TableRow& row, const PairRules& rules, BadLineList& badLines,
                   ImportedPair& pair);
    void takePair(const ImportedPair& pair);
    void diagnoseHeader(const PairSource& source, const InputOptions& input);

    DictionaryFile& dictionary_;
    const ImportOptions& options_;
    std::ostream& problems_;
    ImportSummary summary_;
    PairIndex known_;
    std::size_t stored_ = 0;   // the pairs of known_ that the dictionary held
    std::int32_t records_ = 0; // whole records in the dictionary when it was read
    bool readsAlike_ = true;   // its records keep their letters in 857 too
};

void Importer::readPairs(std::istream& in, TableFormat format, const InputOptions& input) {
    DecodedInput decoded(in, input.encoding);
    PairSource source(decoded.stream(), tableOptions(format, input));
    summary_.delimiter = source.layout().delimiter;
    if (!decoded.notice().empty()) {
        problems_ << decoded.notice() << '\n';
    }
    // No table holds zero bytes but one in UTF-16 without its mark: every other byte of its
    // text is one. Told by the input's start, before a row of it is taken for a header.
    if (!decoded.isConverted() && source.start().find('\0') != std::string_view::npos) {
        summary_.refusal = "the input holds zero bytes, as UTF-16 without a byte order mark "
                           "does: --encoding UTF-16LE (or UTF-16BE) reads it";
        return;
    }
    readRows(source, pairRules(source.layout().delimiter), decoded);
    diagnoseHeader(source, input);
    if (summary_.refusal.empty()) {
        summary_.refusal = decoded.failed() ? decoded.failure() : source.columnsFault();
    }
}

TableOptions Importer::tableOptions(TableFormat format, const InputOptions& input) const {
    TableOptions table;
    table.format = format;
    table.delimiter = input.delimiter;
    table.columns = input.columns;
    table.lessonGiven = options_.lesson.has_value();
    return table;
}

PairRules Importer::pairRules(char delimiter) const {
    PairRules rules;
    rules.codePage = options_.codePage;
    rules.lesson = options_.lesson;
    rules.fold = options_.fold;
    rules.pageOpen = readsAlike_;
    rules.delimiter = delimiter;
    return rules;
}

void Importer::readRows(PairSource& source, const PairRules& rules, const DecodedInput& decoded) {
    TableRow row; // one row's storage for the whole input
    ImportedPair pair;
    BadLineList badLines(problems_);
    // A fault of the encoding refuses the whole input, before the rows it cut are looked at.
    while (source.next(row) && !decoded.failed()) {
        if (takeRow(row, rules, badLines, pair) == RowEnd::Stop) {
            break;
        }
    }
    badLines.finish();
}

Importer::RowEnd Importer::takeRow(const TableRow& row, const PairRules& rules,
                                   BadLineList& badLines, ImportedPair& pair) {
    if (row.fault == TOO_MANY_LINES) {
        problems_ << "more than " << MAX_INPUT_LINES << " lines; the input is not read past line "
                  << MAX_INPUT_LINES << '\n';
        summary_.tooManyLines = true;
        return RowEnd::Stop;
    }
    if (row.unterminated) {
        problems_ << "line " << row.line
                  << ": the input ends without a line end; the line is taken as it is (was "
                     "the file still being written?)\n";
    }
    if (const auto fault = checkRow(row, rules, pair)) {
        // A blank row is no pair at all. It never passes the check, so only a row that
        // fails is asked whether it is blank.
        if (isBlankRow(row)) {
            return RowEnd::Next;
        }
        ++summary_.read;
        ++summary_.skipped;
        if (row.fault == LINE_TOO_LONG) {
            problems_ << "line " << row.line << ": longer than " << MAX_ROW_BYTES
                      << " bytes; the input is not read past it\n";
            summary_.tooLongLine = row.line;
            return RowEnd::Stop;
        }
        badLines.bad(row.line, *fault);
        return RowEnd::Next;
    }
    badLines.good();
    ++summary_.read;
    takePair(pair);
    return RowEnd::Next;
}

// Every row is taken, also past the room left, so that a dictionary too full for the import can
// say by how many pairs; the input's MAX_INPUT_LINES bound the index.
void Importer::takePair(const ImportedPair& pair) {
    if (!known_.insert(pair.lesson, pair.turkish.bytes, pair.english.bytes)) {
        ++summary_.alreadyPresent;
    }
}

// A header none of whose names is known, and lines that are bad: likely the columns were not
// where they were taken from.
void Importer::diagnoseHeader(const PairSource& source, const InputOptions& input) {
    summary_.header = source.header();
    const auto known = [](const std::string& name) {
        return roleOfName(name) != ColumnRole::Other;
    };
    if (summary_.skipped > 0 && input.columns.empty() &&
        std::none_of(summary_.header.begin(), summary_.header.end(), known)) {
        summary_.unknownHeader = summary_.header;
    }
}

void Importer::run(std::istream& in, TableFormat format, const InputOptions& input,
                   const std::function<void()>& beforeAppend) {
    // A missing dictionary is made only for pairs to append, so that a refused import leaves
    // nothing behind. Should another program make it in the moment between, its pairs are
    // still found: each batch is checked against what was appended since.
    std::error_code unknown;
    const bool existed = std::filesystem::exists(dictionary_.fileName(), unknown) || unknown;
    if (existed) {
        dictionary_.open(); // when the question failed, open() reports why
        known_ = storedPairs(dictionary_, options_.codePage, records_, readsAlike_);
    }
    stored_ = known_.size();
    readPairs(in, format, input);

    const std::size_t fresh = known_.size() - stored_;
    summary_.toAdd = static_cast<int>(fresh);
    summary_.refused = summary_.tooLongLine != 0 || summary_.tooManyLines ||
                       !summary_.refusal.empty() || (summary_.skipped > 0 && !options_.skipBad);
    if (summary_.refused || summary_.toAdd == 0) {
        dictionary_.close();
        return;
    }
    if (records_ + static_cast<std::int64_t>(summary_.toAdd) > MAX_RECORDS) {
        summary_.failure = ImportFailure{dictionaryFull(records_, summary_.toAdd),
                                         "importing into " + dictionary_.fileName()};
        dictionary_.close();
        return;
    }
    if (!existed) {
        dictionary_.open();
    }
    if (beforeAppend) {
        beforeAppend();
    }
    appendFresh(dictionary_, known_, stored_, records_, options_.codePage, summary_);
    dictionary_.close();
}

} // namespace

ImportEnd ImportSummary::end() const {
    if (failure) {
        return failure->inInput ? ImportEnd::InputUnreadable : ImportEnd::AppendFailed;
    }
    if (!refusal.empty()) {
        return ImportEnd::InputRefused;
    }
    if (tooLongLine != 0) {
        return ImportEnd::LineTooLong;
    }
    if (tooManyLines) {
        return ImportEnd::TooManyLines;
    }
    return refused ? ImportEnd::BadLines : ImportEnd::Appended;
}

ImportSummary importPairs(std::istream& in, TableFormat format, DictionaryFile& dictionary,
                          const ImportOptions& options, std::ostream& problems) {
    return importPairs(in, format, InputOptions(), dictionary, options, problems);
}

ImportSummary importPairs(std::istream& in, TableFormat format, const InputOptions& input,
                          DictionaryFile& dictionary, const ImportOptions& options,
                          std::ostream& problems, const std::function<void()>& beforeAppend) {
    Importer importer(dictionary, options, problems);
    try {
        importer.run(in, format, input, beforeAppend);
    } catch (const FileError& error) {
        importer.summary().failure = ImportFailure{error.what(), error.placeAndWhy()};
        try {
            dictionary.close();
        } catch (const FileError&) {
        }
    } catch (const std::ios_base::failure&) {
        // The stream's buffer reports a failed read (the input is a directory, say) by throwing.
        importer.summary().failure = ImportFailure{std::string(ACCESS_ERROR), "", true};
    }
    if (in.bad() && !importer.summary().failure) {
        importer.summary().failure = ImportFailure{std::string(ACCESS_ERROR), "", true};
    }
    return importer.summary();
}
