#include "RunConsole.h"

#include "NcursesTerminal.h"

#include <cstdio>
#include <exception>
#include <string>

int runConsoleProgram(const std::function<void(Console&)>& body) {
    std::string failure;
    int exitCode = 0;
    try {
        NcursesTerminal terminal;
        Console console(terminal);
        try {
            body(console);
        } catch (const ProgramEnd& end) {
            exitCode = end.exitCode;
        }
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    } catch (const std::exception& error) {
        failure = error.what();
        exitCode = 1;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "VOCARINP: %s\n", failure.c_str());
    }
    return exitCode;
}
