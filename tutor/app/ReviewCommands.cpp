// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ReviewCommands.h"

#include "app/FailureReport.h"
#include "dictionary/DictionaryMessages.h"
#include "review/DueQueue.h"
#include "review/ReviewLog.h"
#include "review/ReviewMemory.h"
#include "text/Selection.h"
#include "transfer/DictionaryMerge.h"

#include <cerrno>
#include <filesystem>
#include <iostream>

// Runs two review commands from the shell: one sums up what is due, the other merges a second log
// into the dictionary's own. Both first ask refuseMissing, which gives either an exit code to
// return at once or nothing, meaning go on. Its exists() sets an error only when the check itself
// failed, so plain absence, which sets none, is reported as ENOENT.
std::optional<int> refuseMissing(const std::string& dictionary) {
    std::error_code missing;
    if (std::filesystem::exists(dictionary, missing)) {
        return std::nullopt;
    }
    return reportFailedCall(missing ? missing.value() : ENOENT, "opening " + dictionary);
}

void tellNotice(const std::string& notice) {
    if (!notice.empty()) {
        messageToUser() << printable(notice) << '\n';
    }
}

int runDue(const CommandLine& line) {
    if (const auto refused = refuseMissing(line.dictionary)) {
        return *refused;
    }
    try {
        DictionaryFile dictionary(line.dictionary);
        dictionary.open();
        tellNotice(dictionary.takeNotice());
        // The same day goes to the reading of the log and to the summary, so both follow the
        // learner's dayStarts.
        const ReviewDay day = systemReviewDay(line.review.dayStarts);
        const ReviewMemory memory =
            readReviewMemory(dictionary, codePageFor(line), day, LogUse::Consulting, line.review);
        tellNotice(memory.notice);
        tellNotice(dictionaryConflictNotice(line.dictionary));
        std::cout << dueSummary(memory.deck, line.review, day.today()) << '\n';
    } catch (const FileError& failure) {
        // The dictionary's failures say where they happened; the log's are of reading it.
        return reportFailure(failure, "reading " + ReviewLog::besideDictionary(line.dictionary));
    }
    // Output may sit in the buffer until here, so a failed write, as on a full disk, may show only
    // after the flush.
    std::cout.flush();
    return std::cout ? 0 : reportFailedCall(errno, "writing the standard output");
}

int runMergeReviews(const CommandLine& line) {
    if (const auto refused = refuseMissing(line.dictionary)) {
        return *refused;
    }
    // Loading has its own try block, so that a failure there names this log alone, while one in
    // the merge names both.
    ReviewLog log(ReviewLog::besideDictionary(line.dictionary), LogUse::Consulting);
    try {
        log.load();
        tellNotice(log.takeNotice());
    } catch (const FileError& failure) {
        return reportFailure(failure, "reading " + log.path());
    }
    try {
        const MergeCount count = log.merge(line.otherLog);
        // Taken a second time, since the first call came before the merge and could not tell of
        // anything it met.
        tellNotice(log.takeNotice());
        std::cout << count.added << " reviews added to " << printable(log.path());
        // With 3 added and 1 skipped, the line ends "; 1 unreadable entry of", the other log's
        // name and "skipped"; with none skipped it stops after this log's path.
        if (count.skipped > 0) {
            std::cout << "; " << count.skipped
                      << (count.skipped == 1 ? " unreadable entry of " : " unreadable entries of ")
                      << printable(line.otherLog) << " skipped";
        }
        std::cout << '\n';
    } catch (const FileError& failure) {
        return reportFailure(failure, "merging " + line.otherLog + " into " + log.path());
    }
    return 0;
}

LessonChoice lessonsOf(const CommandLine& line) {
    if (!line.lessons) {
        return {};
    }
    return chosenLessons(*line.lessons);
}
