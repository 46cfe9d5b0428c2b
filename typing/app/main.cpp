// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "app/InstallPaths.h"
#include "app/Program.h"
#include "app/RememberedSettings.h"
#include "dictionary/PosixFile.h"
#include "system/Speech.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine({argv + 1, static_cast<std::size_t>(argc - 1)});
    if (const int exitCode = AnswerCommandLine(line); exitCode >= 0)
        return exitCode;
    // A results or keys file at the size limit is then an error the game reports, not its end.
    ignoreFileSizeSignal();
    const std::unique_ptr<SettingsStore> settings = MakeUserSettings();
    const std::string remembered = settings ? LoadSettings(*settings).WordList : std::string();
    const WordChoice choice = ChooseWordFile(line.WordFile, remembered, InstalledWordList());
    WindowHandles handles;
    PmServices services(handles);
    Program program(handles, services, choice.Path, UserKeeping(settings.get()),
                    choice.NamedByPlayer);
    program.Speak = systemSpeech("klavirun"); // espeak-ng is loaded at the first word said
    return program.Run();
}
