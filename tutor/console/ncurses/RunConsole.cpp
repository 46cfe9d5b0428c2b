// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/RunConsole.h"

#include "console/LenientUtf8.h"
#include "console/ncurses/LocaleText.h"
#include "console/ncurses/NcursesTerminal.h"
#include "system/SharedLibrary.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int runConsoleProgram(const std::function<void(Console&)>& body) {
    std::string failure;
    std::u32string lastWords;
    std::vector<std::string> notices; // a library gone missing, said once the screen is back
    SharedLibrary::setReport(
        [&notices](const std::string& message) { notices.push_back(message); });
    int exitCode = 0;
    try {
        NcursesTerminal terminal;
        Console console(terminal);
        try {
            body(console);
        } catch (const ProgramEnd& end) {
            exitCode = end.exitCode;
        }
        lastWords = console.lastWords();
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    } catch (const std::exception& error) {
        failure = error.what();
        exitCode = 1;
    }
    // The screen the program drew is gone with the terminal: what it said last is written
    // again on the normal screen, where the user can read and copy it.
    if (!lastWords.empty()) {
        std::FILE* stream = exitCode == 0 ? stdout : stderr;
        std::fprintf(stream, "%s\n", localetext::encode(lastWords).c_str());
    }
    SharedLibrary::setReport(nullptr);
    for (const std::string& notice : notices)
        std::fprintf(stderr, "%s%s\n", std::string(MESSAGE_PREFIX).c_str(), notice.c_str());
    if (!failure.empty()) {
        // A failure may quote a path or other outside text, which must not act on the terminal.
        const std::string shown = localetext::encode(cp437::decodeUtf8OrCp437(failure));
        std::fprintf(stderr, "%s%s\n", std::string(MESSAGE_PREFIX).c_str(), shown.c_str());
    }
    return exitCode;
}
