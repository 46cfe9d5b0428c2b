// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TransferCommands.h"

#include "app/FailureReport.h"
#include "console/Console.h"
#include "dictionary/DictionaryMessages.h"
#include "review/ReviewLog.h"
#include "transfer/AnkiPackage.h"
#include "transfer/Export.h"
#include "transfer/Import.h"
#include "transfer/PackageImport.h"

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a table could not be read, as far as its kind tells: ": a directory, not a file".
std::string unreadableBecause(const std::string& table) {
    struct stat status {};
    if (::stat(table.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return ": " + std::string(notAFile(status.st_mode));
    }
    return "";
}

namespace fs = std::filesystem;

// Where an export to out goes: the file a chain of symbolic links leads to, so that the links
// stay links. A link to nowhere leads to the file it names, made by the export. Only links the
// learner (or root) made are followed: one another user planted throws FileError.
fs::path exportTarget(const fs::path& out) {
    fs::path target = out;
    std::error_code error;
    for (int links = 0; links < 40 && mayFollowLinkAt(target.string()); ++links) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// A FIFO, a terminal or another device is written straight, as it cannot be replaced; nothing
// else than a regular file is there to keep whole.
int exportStraight(const std::function<void(std::ostream&)>& write, const fs::path& out,
                   const std::string& shown) {
    std::ofstream file(out, std::ios::binary);
    if (!file) {
        return reportFailedCall(errno, "writing " + shown);
    }
    write(file);
    file.close();
    return file ? 0 : reportFailedCall(errno, "writing " + shown);
}

// A regular file is written beside itself and takes its name only when complete, so a failure
// never leaves a half-written OUT, nor truncates one from an earlier run. The file written is
// new, at a name no one can foretell (O_CREAT|O_EXCL, which follows no link), so that no link
// planted beside OUT leads the export into another file.
int exportToFile(const std::function<void(std::ostream&)>& write, const fs::path& out,
                 const std::string& shown) {
    std::string partial = out.string() + ".partial-XXXXXX";
    const int fd = ::mkostemp(partial.data(), O_CLOEXEC);
    if (fd < 0) {
        return reportFailedCall(errno, "writing " + shown);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask); // as a file the learner makes, not mkostemp's 0600
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary);
    std::ostream file(&buffer);
    try {
        write(file);
    } catch (...) {
        buffer.close();
        fs::remove(partial);
        throw;
    }
    file.flush();
    const int flushError = file ? 0 : errno;
    if (buffer.close() == nullptr || flushError != 0) {
        const int error = flushError != 0 ? flushError : errno;
        fs::remove(partial);
        return reportFailedCall(error, "writing " + shown);
    }
    std::error_code renamed;
    fs::rename(partial, out, renamed);
    if (renamed) {
        fs::remove(partial);
        return reportFailedCall(renamed.value(), "writing " + shown);
    }
    return 0;
}

} // namespace

int runExport(const CommandLine& line) {
    // Opening would create a missing dictionary: an export only reads.
    std::error_code missing;
    if (!fs::exists(line.dictionary, missing)) {
        return reportFailedCall(missing ? missing.value() : ENOENT, "opening " + line.dictionary);
    }
    // A spreadsheet takes a CSV file without the mark for one in its locale's legacy encoding.
    const bool mark =
        line.tableFormat == TableFormat::Csv && line.table != "-" && !line.noBom && !line.anki;
    const ExportOptions options{codePageFor(line), line.tableFormat, line.lessons, mark, line.anki};
    DictionaryFile dictionary(line.dictionary);
    try {
        dictionary.open(); // an import cut short is undone before anything is read
        if (const std::string undone = dictionary.takeNotice(); !undone.empty()) {
            messageToUser() << printable(undone) << '\n';
        }
        return writeTable(line.dictionary, line.table,
                          [&](std::ostream& out) { exportPairs(dictionary, options, out); });
    } catch (const FileError& error) {
        return reportFailure(error, "exporting " + line.dictionary);
    }
}

int writeTable(const std::string& dictionary, const std::string& out,
               const std::function<void(std::ostream&)>& write) {
    if (out == "-") {
        write(std::cout);
        std::cout.flush();
        return std::cout ? 0 : reportFailedCall(errno, "writing the standard output");
    }
    std::error_code unrelated;
    if (fs::equivalent(dictionary, out, unrelated)) {
        return reportFailure(PERMISSION_DENIED, "the export would overwrite the dictionary " + out);
    }
    fs::path target;
    try {
        target = exportTarget(out);
    } catch (const FileError& planted) {
        return reportFailure(planted, "writing " + out);
    }
    // The log's name is kept for the log even before the first review creates it.
    const auto where = [&](const fs::path& path) {
        return fs::weakly_canonical(fs::absolute(path, unrelated), unrelated);
    };
    if (where(ReviewLog::besideDictionary(dictionary)) == where(target)) {
        return reportFailure(PERMISSION_DENIED, "the export would overwrite the review log " + out);
    }
    std::error_code missing;
    const auto type = fs::status(target, missing).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular) {
        return exportStraight(write, target, out);
    }
    return exportToFile(write, target, out);
}

namespace {

// The names of a header row, or of a first line taken for one, joined for the learner.
std::string namesOf(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return printable(joined);
}

// The header is named, so that a first pair taken for one is seen.
void reportSummary(const ImportSummary& summary) {
    if (!summary.header.empty()) {
        messageToUser() << "header: " << namesOf(summary.header) << '\n';
    }
    messageToUser() << "read " << summary.read << ", added " << summary.added
                    << ", already present " << summary.alreadyPresent << ", skipped "
                    << summary.skipped << '\n';
}

// Exit status of the import; says why on standard error when it stopped or was refused.
int importFrom(const CommandLine& line, ImportSummary& summary) {
    std::ifstream file;
    if (line.table != "-") {
        file.open(line.table, std::ios::binary);
        if (!file) {
            return reportFailedCall(errno, "opening " + line.table);
        }
    }
    std::istream& in = line.table == "-" ? std::cin : file;
    const ImportOptions options{codePageFor(line), line.lesson, line.skipBad, line.fold};
    const InputOptions input{line.delimiter, line.columns, line.encoding};
    DictionaryFile dictionary(line.dictionary);
    summary = importPairs(in, line.tableFormat, input, dictionary, options, std::cerr);
    if (const std::string undone = dictionary.takeNotice(); !undone.empty()) {
        messageToUser() << printable(undone) << '\n';
    }
    if (!summary.unknownHeader.empty()) {
        messageToUser() << "the header's names are not known: " << namesOf(summary.unknownHeader)
                        << " (--columns names the lesson, Turkish and English columns, such as "
                           "--columns 2,3,1)\n";
    }
    switch (summary.end()) {
    case ImportEnd::Appended:
        return 0;
    case ImportEnd::InputUnreadable:
        return reportFailure(summary.failure->message,
                             "reading " + line.table + unreadableBecause(line.table));
    case ImportEnd::AppendFailed:
        reportFailure(summary.failure->message, summary.failure->place);
        messageToUser() << "nothing of the import was kept; the same import again adds its "
                        << summary.toAdd << " new pairs\n";
        return FATAL_ERROR_EXIT_CODE;
    case ImportEnd::InputRefused:
        messageToUser() << "nothing written: " << printable(summary.refusal) << '\n';
        return FATAL_ERROR_EXIT_CODE;
    case ImportEnd::LineTooLong:
        messageToUser() << "nothing written: line " << summary.tooLongLine
                        << " is too long for a pair (is " << printable(line.table)
                        << " a CSV or TSV file, one pair a line?)\n";
        return FATAL_ERROR_EXIT_CODE;
    case ImportEnd::TooManyLines:
        messageToUser() << "nothing written: the input was cut short after line " << MAX_INPUT_LINES
                        << ", more than a dictionary's pairs (is " << printable(line.table)
                        << " a CSV or TSV file, one pair a line?)\n";
        return FATAL_ERROR_EXIT_CODE;
    case ImportEnd::BadLines:
        messageToUser() << "nothing written: " << summary.skipped
                        << (summary.skipped == 1 ? " bad line" : " bad lines")
                        << (summary.read == summary.skipped
                                ? " and no good one\n"
                                : " (--skip-bad appends the good ones)\n");
        return FATAL_ERROR_EXIT_CODE;
    }
    return FATAL_ERROR_EXIT_CODE;
}

// Whether IN is an Anki package, told by its first bytes: a zip, where a table is text.
bool isPackage(const std::string& in) {
    // The standard input, a pipe or a FIFO is read as it comes, a table: a look at its start
    // would take those bytes from the import.
    std::error_code unknown;
    if (in == "-" || !fs::is_regular_file(in, unknown)) {
        return false;
    }
    std::ifstream file(in, std::ios::binary);
    std::string start(4, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return isZipArchive(start);
}

std::string counted(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

void reportPackage(const PackageSummary& summary) {
    const AnkiImport& anki = summary.anki;
    for (const DeckLesson& deck : anki.lessons) {
        messageToUser() << "deck " << printable(deck.deck) << ": "
                        << counted(deck.pairs, "note", "notes")
                        << (deck.again ? " into lesson " : " to lesson ") << deck.lesson
                        << (deck.again ? " again" : "") << '\n';
    }
    messageToUser() << "notes " << anki.notes << ": pairs " << anki.pairs.size();
    if (summary.pairs) {
        std::cerr << " (added " << summary.pairs->added << ", already present "
                  << summary.pairs->alreadyPresent << ")";
    }
    std::cerr << ", cloze left out " << anki.cloze << ", no word pair " << anki.notPairs << ", bad "
              << anki.bad << '\n';
    messageToUser() << "reviews " << anki.reviews << ": added " << summary.reviews.added
                    << ", already present " << summary.reviews.present
                    << "; ungraded entries left out " << anki.ungraded;
    if (anki.partialHistories > 0) {
        std::cerr << "; " << counted(anki.partialHistories, "card", "cards")
                  << " whose log starts after its first learning review, started afresh from "
                     "its first review there";
    }
    if (anki.cardsWithoutDirection > 0) {
        std::cerr << "; " << counted(anki.cardsWithoutDirection, "card", "cards")
                  << " whose question shows neither field, left out";
    }
    std::cerr << '\n';
}

int importPackageFrom(const CommandLine& line) {
    // A package says itself how its fields are laid out.
    for (const auto& [given, name] : {std::pair{line.delimiter.has_value(), "--delimiter"},
                                      std::pair{!line.columns.empty(), "--columns"},
                                      std::pair{!line.encoding.empty(), "--encoding"}}) {
        if (given) {
            std::cerr << usageErrorText({std::string(name) + " is for tables; " +
                                         printable(line.table) +
                                         " is an Anki package, whose notes name their fields "
                                         "(--fields chooses two of them)"});
            return USAGE_EXIT_CODE;
        }
    }
    const ImportOptions options{codePageFor(line), line.lesson, line.skipBad, line.fold};
    DictionaryFile dictionary(line.dictionary);
    PackageSummary summary;
    // On a terminal, the count of what was read, redrawn in place and wiped once it is done.
    bool shown = false;
    AnkiProgress progress;
    if (isatty(STDERR_FILENO) != 0) {
        progress = [&shown](std::size_t notes, std::size_t reviews) {
            std::cerr << "\r" << MESSAGE_PREFIX << "reading: " << notes << " notes, " << reviews
                      << " reviews\x1b[K" << std::flush;
            shown = true;
        };
    }
    const auto wipe = [&shown] {
        if (shown) {
            std::cerr << "\r\x1b[K" << std::flush;
            shown = false;
        }
    };
    std::ostringstream problems; // told after the count is wiped
    try {
        summary = importPackage(line.table, dictionary, options, line.fields, problems, progress);
        wipe();
        if (const std::string undone = dictionary.takeNotice(); !undone.empty()) {
            messageToUser() << printable(undone) << '\n';
        }
        std::cerr << problems.str();
    } catch (const FileError& error) {
        wipe();
        std::cerr << problems.str();
        return reportFailure(error, "importing into " + line.dictionary);
    }
    if (!summary.unreadable.empty()) {
        messageToUser() << "nothing written: " << printable(summary.unreadable) << '\n';
        return FATAL_ERROR_EXIT_CODE;
    }
    if (!summary.anki.refusal.empty()) {
        messageToUser() << "nothing written: " << printable(summary.anki.refusal) << '\n';
        return FATAL_ERROR_EXIT_CODE;
    }
    reportPackage(summary);
    if (summary.badNotes) {
        messageToUser() << "nothing written: " << counted(summary.anki.bad, "bad note", "bad notes")
                        << " (--skip-bad imports the good ones)\n";
        return FATAL_ERROR_EXIT_CODE;
    }
    if (summary.reviewFailure) {
        reportFailure(summary.reviewFailure->what(),
                      "importing the reviews into " + ReviewLog::besideDictionary(line.dictionary));
        messageToUser() << "the pairs went in, their reviews not; the same import again adds "
                           "them\n";
        return FATAL_ERROR_EXIT_CODE;
    }
    if (summary.pairs && summary.pairs->end() != ImportEnd::Appended) {
        const ImportFailure* failure = summary.pairs->failure ? &*summary.pairs->failure : nullptr;
        return reportFailure(failure ? failure->message : "the pairs could not be imported",
                             failure ? failure->place : "importing into " + line.dictionary);
    }
    return 0;
}

} // namespace

// The summary closes every ending, refusals and failures included.
int runImport(const CommandLine& line) {
    if (isPackage(line.table)) {
        return importPackageFrom(line);
    }
    if (!line.fields.empty()) {
        std::cerr << usageErrorText({"--fields is for Anki packages; " + printable(line.table) +
                                     " is a table (--columns picks its columns)"});
        return USAGE_EXIT_CODE;
    }
    ImportSummary summary;
    const int status = importFrom(line, summary);
    reportSummary(summary);
    return status;
}
