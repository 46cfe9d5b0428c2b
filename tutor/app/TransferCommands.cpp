#include "app/TransferCommands.h"

#include "console/Console.h"
#include "dictionary/DictionaryMessages.h"
#include "transfer/Export.h"
#include "transfer/Import.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int fail(std::string_view message, std::string_view place) {
    std::cerr << "VOCARINP: " << message << " (" << printable(place) << ")\n";
    return FATAL_ERROR_EXIT_CODE;
}

int failFor(int error, std::string_view place) {
    return fail(messageForError(error), place);
}

// The export goes to a file beside OUT that takes OUT's name only when complete, so a failure
// never leaves a half-written OUT, nor truncates one from an earlier run.
int exportToFile(DictionaryFile& dictionary, const ExportOptions& options, const fs::path& out) {
    const fs::path partial = out.string() + ".partial-" + std::to_string(getpid());
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (!file) {
        return failFor(errno, "writing " + out.string());
    }
    try {
        exportPairs(dictionary, options, file);
    } catch (...) {
        file.close();
        fs::remove(partial);
        throw;
    }
    file.close();
    if (!file) {
        const int error = errno;
        fs::remove(partial);
        return failFor(error, "writing " + out.string());
    }
    std::error_code renamed;
    fs::rename(partial, out, renamed);
    if (renamed) {
        fs::remove(partial);
        return failFor(renamed.value(), "writing " + out.string());
    }
    return 0;
}

} // namespace

int runExport(const CommandLine& line) {
    // Opening would create a missing dictionary: an export only reads.
    std::error_code missing;
    if (!fs::exists(line.dictionary, missing)) {
        return failFor(missing ? missing.value() : ENOENT, "opening " + line.dictionary);
    }
    const ExportOptions options{line.codePage, line.tableFormat, line.lessons};
    DictionaryFile dictionary(line.dictionary);
    try {
        if (line.table == "-") {
            exportPairs(dictionary, options, std::cout);
            std::cout.flush();
            return std::cout ? 0 : failFor(errno, "writing the standard output");
        }
        std::error_code unrelated;
        if (fs::equivalent(line.dictionary, line.table, unrelated)) {
            return fail(PERMISSION_DENIED,
                        "the export would overwrite the dictionary " + line.table);
        }
        return exportToFile(dictionary, options, line.table);
    } catch (const DictionaryError& error) {
        return fail(error.what(), error.place());
    }
}

int runImport(const CommandLine& line) {
    std::ifstream file;
    if (line.table != "-") {
        file.open(line.table, std::ios::binary);
        if (!file) {
            return failFor(errno, "opening " + line.table);
        }
    }
    std::istream& in = line.table == "-" ? std::cin : file;
    const ImportOptions options{line.codePage, line.lesson, line.skipBad};
    DictionaryFile dictionary(line.dictionary);
    ImportSummary summary;
    try {
        summary = importPairs(in, line.tableFormat, dictionary, options, std::cerr);
    } catch (const DictionaryError& error) {
        return fail(error.what(), error.place());
    } catch (const std::ios_base::failure&) {
        // The stream's buffer reports a failed read (IN is a directory, say) by throwing.
        return fail(ACCESS_ERROR, "reading " + line.table);
    }
    if (in.bad()) {
        return failFor(errno, "reading " + line.table);
    }
    if (summary.refused) {
        std::cerr << "VOCARINP: nothing written: " << summary.skipped
                  << (summary.skipped == 1 ? " bad line" : " bad lines")
                  << " (--skip-bad appends the good ones)\n";
    }
    std::cerr << "VOCARINP: read " << summary.read << ", added " << summary.added
              << ", already present " << summary.alreadyPresent << ", skipped " << summary.skipped
              << '\n';
    return summary.refused ? FATAL_ERROR_EXIT_CODE : 0;
}
