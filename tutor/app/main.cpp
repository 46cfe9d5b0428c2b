// VOCARINP: the vocabulary tutor on the user's terminal, with its dictionary VOCARIN.DAT in the
// current directory unless a FILE is named; or, with --export and --import, lessons out and in.
#include "app/CommandLine.h"
#include "app/TransferCommands.h"
#include "console/ncurses/RunConsole.h"
#include "dictionary/DictionaryFile.h"
#include "screens/MainMenu.h"
#include "screens/Tutor.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr int USAGE_EXIT_CODE = 2;

int runTutor(const CommandLine& line) {
    return runConsoleProgram([&line](Console& console) {
        console.setCodePage(line.codePage); // before anything is drawn
        DictionaryFile dictionary(line.dictionary);
        Tutor tutor(console, dictionary);
        try {
            mainMenu(tutor);
        } catch (const DictionaryError& error) {
            console.fatalError(error.what(), error.place()); // reports, waits for a key, ends
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = parseCommandLine(args, std::getenv(CODE_PAGE_VARIABLE));
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "VOCARINP: " << usage->message << "\n\n" << usageText();
        return USAGE_EXIT_CODE;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    switch (line.command) {
    case Command::Help:
        std::cout << usageText();
        return 0;
    case Command::Version:
        std::cout << "VOCARINP " << VOCARINP_VERSION << '\n';
        return 0;
    case Command::Export:
        return runExport(line);
    case Command::Import:
        return runImport(line);
    case Command::Tutor:
        break;
    }
    return runTutor(line);
}
