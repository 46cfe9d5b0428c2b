// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/LookupCommand.h"

#include "app/FailureReport.h"
#include "console/Console.h"
#include "meanings/FreeDict.h"

#include <cerrno>
#include <filesystem>
#include <iostream>

namespace {

// Looks one word up in the installed dictionaries and prints what matches, one meaning a line. A
// single code page, chosen first, carries the run: the dictionaries are loaded with it, the typed
// word is spelled in it, and the results are turned from it into UTF-8 for printing.
constexpr std::string_view NOT_INSTALLED =
    "no FreeDict dictionary between Turkish and English is installed; the Debian packages "
    "dict-freedict-eng-tur and dict-freedict-tur-eng bring them";
// A screenful: the last line says how many more there were.
constexpr std::size_t SCREEN_LINES = TEXT_ROWS;

// Without a dictionary to match, the words are spelled with the whole Turkish alphabet.
CodePage lookupCodePage(const CommandLine& line) {
    std::error_code unreadable;
    // With the error_code, exists() returns false instead of throwing, so a dictionary that cannot
    // be examined counts as absent.
    if (line.codePageChosen || std::filesystem::exists(line.dictionary, unreadable)) {
        return codePageFor(line);
    }
    return CodePage::Cp857;
}

} // namespace

int runLookup(const CommandLine& line, const Environment& environment) {
    const CodePage page = lookupCodePage(line);
    const FreeDict freeDict(FreeDict::directories(environment("DICTD_PATH")), page);
    for (const std::string& fault : freeDict.faults()) {
        messageToUser() << printable(fault) << "; nothing is taken from it\n";
    }
    if (freeDict.empty()) {
        // Faults told above already explain the lack of entries; the hint to install packages is
        // for when there were none.
        if (freeDict.faults().empty()) {
            messageToUser() << NOT_INSTALLED << '\n';
        }
        return FATAL_ERROR_EXIT_CODE;
    }
    const auto word = spelledAsTyped(line.word, page, Language::Turkish);
    const std::vector<FoundMeaning> found =
        word ? freeDict.lookup(*word) : std::vector<FoundMeaning>();
    if (found.empty()) {
        messageToUser() << "no meaning of " << printable(line.word) << " was found\n";
        return FATAL_ERROR_EXIT_CODE;
    }
    // One match too many gives up two lines' worth: were SCREEN_LINES 25, 25 matches would all
    // show, but 26 would show 24 and then "(2 more)".
    const std::size_t shown = found.size() <= SCREEN_LINES ? found.size() : SCREEN_LINES - 1;
    for (std::size_t n = 0; n < shown; ++n) {
        const FoundMeaning& meaning = found[n];
        std::cout << codepage::toUtf8(page, meaning.word) << " -> "
                  << codepage::toUtf8(page, meaning.meaning) << " (" << meaning.dictionary << ")\n";
    }
    if (shown < found.size()) {
        std::cout << "(" << found.size() - shown << " more)\n";
    }
    std::cout.flush();
    return std::cout ? 0 : reportFailedCall(errno, "writing the standard output");
}
