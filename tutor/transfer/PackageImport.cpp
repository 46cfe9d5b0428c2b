// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PackageImport.h"

#include "dictionary/RecordFields.h"
#include "review/CardDeck.h"
#include "review/DictionaryCards.h"
#include "review/ReviewImport.h"
#include "review/ReviewLog.h"
#include "text/CodePage.h"
#include "transfer/AnkiPackage.h"
#include "transfer/PairCheck.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>

namespace {

// The pairs the dictionary holds, and whether every byte of them reads alike in both code pages
// (so that 857 would keep its letters), as the table import tells it.
StoredLessons storedLessons(DictionaryFile& dictionary, CodePage page, bool& alike) {
    StoredLessons stored(page);
    alike = true;
    std::error_code unknown;
    if (!std::filesystem::exists(dictionary.fileName(), unknown) && !unknown) {
        return stored;
    }
    dictionary.open();
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        alike = alike && codepage::readsAlikeInBoth({run.data(), run.size()});
        for (const char* at = run.data(); at != run.data() + run.size(); at += RECORD_LENGTH) {
            const int lesson = lessonValue({at + offsetof(WordRecord, lesson), 2});
            if (lesson > 0 && lesson < 100) {
                stored.add(lesson, {at + offsetof(WordRecord, turkish), 16},
                           {at + offsetof(WordRecord, english), 16});
            }
        }
    }
    dictionary.close();
    return stored;
}

void appendQuoted(std::string& csv, std::string_view cell) {
    csv += '"';
    for (const char c : cell) {
        csv += c;
        if (c == '"') {
            csv += '"';
        }
    }
    csv += '"';
}

// The pairs as the table import reads them: its checks, duplicate rule and append are the
// same for every source.
std::string pairsAsTable(const std::vector<AnkiPair>& pairs) {
    std::string csv;
    for (const AnkiPair& pair : pairs) {
        csv += std::to_string(pair.lesson);
        csv += ',';
        appendQuoted(csv, pair.turkish);
        csv += ',';
        appendQuoted(csv, pair.english);
        csv += '\n';
    }
    return csv;
}

// The cards' histories as the log names them, each review given to the record that holds its
// pair now, then appended by the one rule of which reviews the log holds already.
PackageReviewCount appendHistories(const AnkiImport& anki, DictionaryFile& dictionary,
                                   CodePage page) {
    PackageReviewCount count;
    if (anki.histories.empty()) {
        return count;
    }
    ReviewLog log(ReviewLog::besideDictionary(dictionary.fileName()), LogUse::Consulting);
    log.load();
    dictionary.open();
    // Only which card a review names matters here, not the days it falls due on.
    CardDeck deck(readWholeRecords(dictionary), page,
                  LearnerCalendar(0, [](std::int64_t) { return std::int64_t{0}; }));
    dictionary.close();
    deck.followEdits(log.edits());
    std::vector<ReviewEntry> entries;
    for (const AnkiHistory& history : anki.histories) {
        const int slot =
            deck.cardOfPair(recordOf(anki.pairs[history.pair].stored), history.direction);
        if (slot < 0) {
            count.noPair += history.reviews.size();
            continue;
        }
        for (const AnkiReviewOf& review : history.reviews) {
            entries.push_back(deck.entryFor(slot, review.time, review.grade));
        }
    }
    std::ranges::stable_sort(entries, {}, &ReviewEntry::time);
    count.added = appendReviewsNotHeld(log, deck, entries);
    count.present = entries.size() - count.added;
    return count;
}

} // namespace

PackageSummary importPackage(const std::string& path, DictionaryFile& dictionary,
                             const ImportOptions& options, const std::vector<std::string>& fields,
                             std::ostream& problems, const AnkiProgress& progress) {
    PackageSummary summary;
    AnkiCollection collection;
    try {
        collection = readAnkiPackageFile(path, progress);
    } catch (const AnkiError& error) {
        summary.unreadable = error.what();
        return summary;
    }
    bool alike = true;
    AnkiOptions anki;
    anki.fields = fields;
    anki.lesson = options.lesson;
    anki.rules.codePage = options.codePage;
    anki.rules.fold = options.fold;
    const StoredLessons stored = storedLessons(dictionary, options.codePage, alike);
    anki.rules.pageOpen = alike;
    summary.anki = convertAnki(collection, anki, stored);
    collection = {};
    for (const std::string& problem : summary.anki.problems) {
        problems << problem << '\n';
    }
    const int listed = summary.anki.notPairs + summary.anki.bad;
    if (listed > static_cast<int>(summary.anki.problems.size())) {
        problems << "and " << listed - static_cast<int>(summary.anki.problems.size())
                 << " notes more\n";
    }
    if (!summary.anki.refusal.empty()) {
        return summary;
    }
    if (summary.anki.bad > 0 && !options.skipBad) {
        summary.badNotes = true;
        return summary;
    }
    // A log that could not take the reviews refuses the import before a pair goes in.
    if (!summary.anki.histories.empty()) {
        ReviewLog log(ReviewLog::besideDictionary(dictionary.fileName()), LogUse::Consulting);
        log.load();
        if (const auto refusal = log.appendRefusal()) {
            throw FileError(*refusal, "importing into " + dictionary.fileName());
        }
    }
    std::istringstream table(pairsAsTable(summary.anki.pairs));
    ImportOptions pairOptions = options;
    pairOptions.lesson.reset(); // each row names its deck's lesson
    const InputOptions input{',', {}, {}};
    std::ostringstream unexpected; // the rows were checked already: nothing to say
    summary.pairs =
        importPairs(table, TableFormat::Csv, input, dictionary, pairOptions, unexpected);
    problems << unexpected.str();
    if (summary.pairs->end() != ImportEnd::Appended) {
        return summary;
    }
    try {
        summary.reviews = appendHistories(summary.anki, dictionary, options.codePage);
    } catch (const FileError& error) {
        summary.reviewFailure = error;
    }
    return summary;
}
