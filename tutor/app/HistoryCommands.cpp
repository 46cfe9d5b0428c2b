// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/HistoryCommands.h"

#include "app/FailureReport.h"
#include "app/ReviewCommands.h"
#include "app/TransferCommands.h"
#include "console/Console.h"
#include "review/ReviewImport.h"
#include "review/ReviewMemory.h"
#include "transfer/BadLineList.h"
#include "transfer/DictionaryMerge.h"
#include "transfer/PairCheck.h"
#include "transfer/ReviewTable.h"

#include <cerrno>
#include <ctime>
#include <fstream>
#include <iostream>

namespace {

// The dictionary's cards and log, as --due reads them; the log's failures are of reading it.
std::optional<ReviewMemory> readMemory(const CommandLine& line, CodePage page,
                                       DictionaryFile& dictionary, const ReviewDay& day,
                                       int& status) {
    // status is set only on failure, together with the empty result, so a caller can return it as
    // soon as the optional is empty. Opening the dictionary is inside the try as well, so its
    // failure takes the same way out.
    try {
        dictionary.open();
        ReviewMemory memory =
            readReviewMemory(dictionary, page, day, LogUse::Consulting, line.review);
        tellNotice(memory.notice);
        return memory;
    } catch (const FileError& failure) {
        status = reportFailure(failure, "reading " + ReviewLog::besideDictionary(line.dictionary));
        return std::nullopt;
    }
}

// read is the sum of the reviews and the bad rows; the header and blank rows are in neither. When
// stop is set, reviews still holds the rows before it, and the caller must not add them.
struct RowsRead {
    std::vector<ReviewEntry> reviews;
    int read = 0;
    int bad = 0;
    std::optional<std::string> stop; // why the input was not read to its end
};

RowsRead readRows(std::istream& in, const CommandLine& line, CodePage page, const CardDeck& deck,
                  std::int64_t now) {
    RowsRead rows;
    DelimitedReader reader(in, TableFormat::Csv);
    reader.setDelimiter(',', true);
    BadLineList bad(std::cerr);
    TableRow row;
    while (reader.next(row)) {
        // The two faults that end the input are tested before anything is counted. They go to
        // stop, not to the bad rows, so --skip-bad can't pass over them.
        if (row.fault == LINE_TOO_LONG) {
            rows.stop = "line " + std::to_string(row.line) + " is too long for a review (is " +
                        printable(line.table) + " a CSV file, one review a line?)";
            break;
        }
        if (row.fault == TOO_MANY_LINES) {
            rows.stop = "the input was cut short after line " + std::to_string(MAX_INPUT_LINES) +
                        " (is " + printable(line.table) + " a CSV file, one review a line?)";
            break;
        }
        if ((row.line == 1 && isReviewTableHeader(row)) || (row.fault.empty() && isBlankRow(row))) {
            continue;
        }
        ++rows.read;
        auto review = reviewOfRow(row, deck, page, now);
        // The variant holds either the review or the reason the row was refused, which is listed
        // with its line number.
        if (const auto* entry = std::get_if<ReviewEntry>(&review)) {
            rows.reviews.push_back(*entry);
            bad.good();
        } else {
            ++rows.bad;
            bad.bad(row.line, std::get<std::string>(review));
        }
    }
    // Reached after a break too, so the bad lines found before the input was given up are still
    // reported.
    bad.finish();
    return rows;
}

} // namespace

// The code page comes from the dictionary merged into, not from the other one. The summary is
// built piece by piece on one line, after the merge has succeeded.
int runMerge(const CommandLine& line) {
    if (const auto refused = refuseMissing(line.dictionary)) {
        return *refused;
    }
    DictionaryFile dictionary(line.dictionary);
    DictionaryMergeCount count;
    try {
        count = mergeDictionary(dictionary, line.otherDictionary, codePageFor(line),
                                systemReviewDay(line.review.dayStarts));
    } catch (const FileError& failure) {
        return reportFailure(failure,
                             "merging " + line.otherDictionary + " into " + line.dictionary);
    }
    tellNotice(count.notice);
    const auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + (n == 1 ? one : many);
    };
    std::cout << counted(static_cast<std::size_t>(count.pairsAdded), " pair added", " pairs added");
    // An empty count means that there was no log to merge, while a count of 0 means that a log was
    // there and added nothing; the two get different wording.
    if (count.reviewsAdded) {
        std::cout << ", " << counted(*count.reviewsAdded, " review added", " reviews added");
        if (count.unreadable > 0) {
            std::cout << "; "
                      << counted(count.unreadable, " unreadable entry", " unreadable entries")
                      << " of " << printable(ReviewLog::besideDictionary(line.otherDictionary))
                      << " skipped";
        }
    } else {
        std::cout << "; no review log lies beside " << printable(line.otherDictionary);
    }
    if (count.copyRemoved) {
        std::cout << "; the conflict copy " << printable(line.otherDictionary) << " is removed";
    }
    std::cout << '\n';
    std::cout.flush();
    // A failed write is reported although the merge is already done; the exit code then speaks of
    // the summary, not of the dictionary.
    return std::cout ? 0 : reportFailedCall(errno, "writing the standard output");
}

// The cards and the log are read before writeTable is called, so a failure to read them returns
// without touching the output.
int runExportReviews(const CommandLine& line) {
    if (const auto refused = refuseMissing(line.dictionary)) {
        return *refused;
    }
    DictionaryFile dictionary(line.dictionary);
    int status = 0;
    const CodePage page = codePageFor(line);
    const auto memory =
        readMemory(line, page, dictionary, systemReviewDay(line.review.dayStarts), status);
    if (!memory) {
        return status;
    }
    return writeTable(line.dictionary, line.table, [&](std::ostream& out) {
        writeReviewTable(memory->deck, memory->log.entries(), lessonsOf(line), page, out);
    });
}

// The whole table is read and judged before the log is changed, so a refused import leaves the log
// as it was. The table is opened ahead of the dictionary, so a wrong path is reported first.
int runImportReviews(const CommandLine& line) {
    if (const auto refused = refuseMissing(line.dictionary)) {
        return *refused;
    }
    std::ifstream file;
    // For "-" the file stays unopened and its bad() stays false, so the check after reading then
    // depends on std::cin alone.
    if (line.table != "-") {
        file.open(line.table, std::ios::binary);
        if (!file) {
            return reportFailedCall(errno, "opening " + line.table);
        }
    }
    DictionaryFile dictionary(line.dictionary);
    int status = 0;
    const ReviewDay day = systemReviewDay(line.review.dayStarts);
    // Read once: the rule reads the whole dictionary when no code page is given.
    const CodePage page = codePageFor(line);
    auto memory = readMemory(line, page, dictionary, day, status);
    if (!memory) {
        return status;
    }
    const RowsRead rows =
        readRows(line.table == "-" ? std::cin : file, line, page, memory->deck, std::time(nullptr));
    // A read error ends the rows just as the end of the input does, so it must be ruled out before
    // they are used, or a part of the table would pass for the whole. bad() is asked because the
    // normal end also sets the fail state.
    if (file.bad() || (line.table == "-" && std::cin.bad())) {
        return reportFailedCall(errno, "reading " + line.table);
    }
    std::size_t added = 0;
    if (rows.stop) {
        messageToUser() << "nothing written: " << *rows.stop << '\n';
        status = FATAL_ERROR_EXIT_CODE;
    } else if (rows.bad > 0 && !line.skipBad) {
        // With 4 rows read and 1 bad, the message offers --skip-bad; with 2 read and 2 bad, there
        // is no good one to add and it says so. When --skip-bad is given, even a table of bad rows
        // alone goes on to the branch below and ends with status 0.
        messageToUser() << "nothing written: " << rows.bad
                        << (rows.bad == 1 ? " bad line" : " bad lines")
                        << (rows.bad == rows.read ? " and no good one\n"
                                                  : " (--skip-bad adds the good ones)\n");
        status = FATAL_ERROR_EXIT_CODE;
    } else {
        try {
            added = appendReviewsNotHeld(memory->log, memory->deck, rows.reviews);
        } catch (const FileError& failure) {
            return reportFailure(failure.what(), "writing " + memory->log.path());
        }
    }
    // Written after a refusal too, with added at 0. Nothing was compared with the log then, so
    // "already present" is 0 as well. After a success, 5 rows read with 1 bad and 3 added leave 4
    // - 3 = 1 already present.
    messageToUser() << "read " << rows.read << ", added " << added << ", already present "
                    << (status == 0 ? rows.reviews.size() - added : 0) << ", skipped " << rows.bad
                    << '\n';
    return status;
}
