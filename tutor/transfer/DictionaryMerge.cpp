// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/DictionaryMerge.h"

#include "dictionary/DictionaryMessages.h"
#include "lessons/DictionaryContent.h"
#include "review/CardDeck.h"
#include "review/ConflictCopies.h"
#include "review/DictionaryCards.h"
#include "review/ReviewLog.h"
#include "transfer/Export.h"
#include "transfer/Import.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The other copy's records, refused when the file is none of a dictionary's: a whole number of
// records, each lesson field digits and blanks.
std::vector<WordRecord> otherRecords(const std::string& otherPath, const std::string& path) {
    // exists() also returns false when the lookup itself fails; error then names the cause, and a
    // file that is merely absent leaves it zero, so ENOENT stands in.
    std::error_code error;
    if (!fs::exists(otherPath, error)) {
        throw FileError(std::string(messageForError(error ? error.value() : ENOENT)));
    }
    // Compares the files, not the spelling of the paths, so a link to this dictionary is refused
    // too.
    if (fs::equivalent(otherPath, path, error)) {
        throw FileError("it is this dictionary itself");
    }
    std::ifstream in(otherPath, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in.eof() && in.fail()) {
        throw FileError(std::string(messageForError(errno)));
    }
    const std::string noDictionary = otherPath + " is no dictionary of 34-byte records";
    // An empty copy is a dictionary with no pair yet.
    if ((!bytes.empty() && !isDictionaryContent(bytes)) ||
        bytes.size() > static_cast<std::size_t>(MAX_RECORDS) * RECORD_LENGTH) {
        throw FileError(noDictionary);
    }
    // The length has been checked, so the division leaves no remainder: 68 bytes make two records,
    // an empty copy none.
    std::vector<WordRecord> records(bytes.size() / RECORD_LENGTH);
    std::memcpy(records.data(), bytes.data(), bytes.size());
    return records;
}

// The other copy's pairs go in through the import, so that they are appended as its pairs are.
int appendMissingPairs(DictionaryFile& dictionary, const std::string& otherPath, CodePage page) {
    std::stringstream table;
    DictionaryFile other(otherPath);
    // The table is complete once this returns, because the export's writer flushes its buffer when
    // it is destroyed. Writing and reading with the same code page gives each word its bytes back.
    exportPairs(other, ExportOptions{page, TableFormat::Tsv, std::nullopt, false}, table);
    other.close();
    std::ostringstream problems;
    const ImportSummary summary = importPairs(table, TableFormat::Tsv, dictionary,
                                              ImportOptions{page, {}, false, false}, problems);
    if (summary.failure) {
        throw FileError(summary.failure->message, summary.failure->place);
    }
    // Thrown without a place, as a refusal is, with the import's own problem text as the message.
    if (summary.end() != ImportEnd::Appended) {
        throw FileError(otherPath + ": " + problems.str());
    }
    return summary.added;
}

// The reviews of the other log, each as this dictionary's card of its pair would log it when
// the pair is held here in other bytes (another spelling, another record).
LogContent reviewsAsHere(const LogContent& theirs, const std::vector<WordRecord>& otherRecords,
                         const CardDeck& here, CodePage page, const ReviewDay& day) {
    // Finds the card an entry meant in the other copy. That copy's edits are followed before any
    // lookup.
    CardDeck there(otherRecords, page, day.calendar);
    there.followEdits(theirs.edits);
    LogContent translated{{}, theirs.edits};
    translated.reviews.reserve(theirs.reviews.size());
    for (const ReviewEntry& entry : theirs.reviews) {
        const int card = there.cardOf(entry);
        // An entry stays as it is when it has no card there, when its pair has none here, or when
        // this deck already finds the same card for it. If its pair is card 12 here but the entry
        // leads to -1, it is rewritten as card 12's, keeping time and grade.
        const int ours = card < 0 ? -1 : here.cardOfPair(there.record(card), there.direction(card));
        translated.reviews.push_back(ours < 0 || here.cardOf(entry) == ours
                                         ? entry
                                         : here.entryFor(ours, entry.time, entry.grade));
    }
    return translated;
}

} // namespace

namespace {

bool isConflictCopyOf(const std::string& otherPath, const std::string& path) {
    const fs::path other(otherPath);
    const fs::path self(path);
    std::error_code error;
    // A bare file name has an empty parent path, which could not be compared, hence absolute()
    // first. An error gives false, so the copy is then kept.
    return isConflictCopyName(other.filename().string(), self.filename().string()) &&
           fs::equivalent(fs::absolute(other, error).parent_path(),
                          fs::absolute(self, error).parent_path(), error);
}

} // namespace

DictionaryMergeCount mergeDictionary(DictionaryFile& dictionary, const std::string& otherPath,
                                     CodePage page, const ReviewDay& day) {
    // Read before anything is appended: a file that is no dictionary throws here and leaves this
    // one unchanged.
    const std::vector<WordRecord> records = otherRecords(otherPath, dictionary.fileName());
    DictionaryMergeCount count;
    count.pairsAdded = appendMissingPairs(dictionary, otherPath, page);
    const std::string otherLog = ReviewLog::besideDictionary(otherPath);
    const bool conflictCopy = isConflictCopyOf(otherPath, dictionary.fileName());
    std::error_code error;
    if (!fs::exists(otherLog, error)) {
        // reviewsAdded stays nullopt here, which tells "no log" from "no new reviews".
        count.copyRemoved = conflictCopy && ::unlink(otherPath.c_str()) == 0;
        return count;
    }
    const LogContent theirs = ReviewLog::readOther(otherLog, count.unreadable);
    ReviewLog log(ReviewLog::besideDictionary(dictionary.fileName()), LogUse::Consulting);
    log.load();
    log.mergeConflictCopies();
    count.notice = log.takeNotice();
    // Opened again after the import, so that the deck also holds the pairs just appended and their
    // reviews find a card.
    dictionary.open();
    CardDeck here(readWholeRecords(dictionary), page, day.calendar);
    here.followEdits(log.edits());
    here.followEdits(theirs.edits);
    count.reviewsAdded =
        log.mergeContent(reviewsAsHere(theirs, records, here, page, day),
                         [&here](const ReviewEntry& entry) { return here.cardOf(entry); });
    // Reached only when the merge has not thrown. The log goes only after its dictionary is gone,
    // so a copy that cannot be removed keeps its reviews.
    if (conflictCopy && ::unlink(otherPath.c_str()) == 0) {
        ::unlink(otherLog.c_str());
        count.copyRemoved = true;
    }
    return count;
}

std::string dictionaryConflictNotice(const std::string& path) {
    std::string notice;
    for (const std::string& copy : conflictCopiesOf(path)) {
        // Names go through shellWord so that the command still works when a copy's name holds
        // blanks. Two copies give two sentences with a blank between them.
        notice += (notice.empty() ? "" : " ") + std::string("A sync tool left ") + copy +
                  " beside " + path + "; its pairs may differ. To add those " + path +
                  " lacks: VOCARINP --merge " + shellWord(copy) + " " + shellWord(path) + ".";
    }
    return notice;
}
