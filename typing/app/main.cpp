// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "InstallPaths.h"
#include "Program.h"
#include "RememberedSettings.h"

#include <cstdlib>

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine({argv + 1, static_cast<std::size_t>(argc - 1)});
    if (const int exitCode = AnswerCommandLine(line); exitCode >= 0)
        return exitCode;
    const std::unique_ptr<SettingsStore> settings = MakeUserSettings();
    const WordChoice choice =
        ChooseWordFile(line.WordFile, LoadSettings(*settings).WordList, InstalledWordList());
    WindowHandles handles;
    PmServices services(handles);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    Program program(
        handles, services, choice.Path,
        Keeping{settings.get(), ResultsFilePath(dataHome, home), KeysFilePath(dataHome, home)},
        choice.NamedByPlayer);
    return program.Run();
}
