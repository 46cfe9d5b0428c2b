// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// VOCARINP: the vocabulary tutor on the user's terminal, with its dictionary VOCARIN.DAT in the
// current directory unless a FILE is named; or, with --export and --import, lessons out and in.
#include "app/CommandLine.h"
#include "app/FitCommands.h"
#include "app/HistoryCommands.h"
#include "app/InstallPaths.h"
#include "app/LookupCommand.h"
#include "app/ReviewCommands.h"
#include "app/TransferCommands.h"
#include "console/ncurses/RunConsole.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/PosixFile.h"
#include "screens/MainMenu.h"
#include "screens/ReviewMemory.h"
#include "screens/ReviewScreen.h"
#include "screens/SpokenWords.h"
#include "screens/Tutor.h"
#include "system/Speech.h"

#include <cstdlib>
#include <iostream>

namespace {

// The tutor on the terminal: the title screen and its commands, or with --review the review
// alone, after which the program ends.
int runTutor(const CommandLine& line) {
    return runConsoleProgram([&line](Console& console) {
        console.setCodePage(codePageFor(line)); // before anything is drawn
        DictionaryFile dictionary(line.dictionary);
        Tutor tutor(console, dictionary);
        tutor.starterDirectory = installedDataDir();
        tutor.reviewSettings = line.review;
        tutor.freeDictDirectories = FreeDict::directories(std::getenv("DICTD_PATH"));
        tutor.speak = systemSpeech("VOCARINP"); // espeak-ng is loaded at the first word said
        tutor.speaking = line.speak;
        try {
            if (line.command != Command::Review) {
                mainMenu(tutor);
            }
            setUpSoftKeys(console);
            offerSpeechKey(tutor);
            dictionary.open();
            if (const std::string undone = dictionary.takeNotice(); !undone.empty()) {
                showReviewMessage(console, undone);
            }
            const bool reviewed = runReview(tutor, lessonsOf(line));
            dictionary.close();
            if (!reviewed) {
                throw ProgramEnd{1};
            }
        } catch (const FileError& error) {
            console.fatalError(error.what(), error.placeAndWhy()); // reports, waits for a key, ends
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    ignoreFileSizeSignal();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = parseCommandLine(args, std::getenv);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << usageErrorText(*usage);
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
    case Command::Due:
        return runDue(line);
    case Command::MergeReviews:
        return runMergeReviews(line);
    case Command::ExportReviews:
        return runExportReviews(line);
    case Command::ImportReviews:
        return runImportReviews(line);
    case Command::Merge:
        return runMerge(line);
    case Command::Lookup:
        return runLookup(line, std::getenv);
    case Command::Optimize:
    case Command::Evaluate:
        return runFit(line);
    case Command::Tutor:
    case Command::Review:
        break;
    }
    return runTutor(line);
}
