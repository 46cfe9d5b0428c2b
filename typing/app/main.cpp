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
    const std::string wordFile =
        PlayableWordFile(ChooseWordFile(line.WordFile, LoadSettings(*settings).WordList));
    WindowHandles handles;
    PmServices services(handles);
    Program program(handles, services, wordFile,
                    Keeping{settings.get(),
                            ResultsFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))});
    return program.Run();
}
