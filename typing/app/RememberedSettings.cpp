#include "RememberedSettings.h"

#include "Texts.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* DifficultyKey = "Difficulty";
constexpr const char* SoundKey = "Sound";
constexpr const char* CaseKey = "RespectCase";
constexpr const char* WordListKey = "WordList";

std::optional<int> ReadFlag(SettingsStore& store, const char* key) {
    const auto value = store.Read(key);
    if (value == "0")
        return 0;
    if (value == "1")
        return 1;
    return std::nullopt;
}

} // namespace

RememberedSettings LoadSettings(SettingsStore& store) {
    RememberedSettings settings;
    const auto difficulty = store.Read(DifficultyKey);
    if (difficulty == "300" || difficulty == "700" || difficulty == "1400")
        settings.Difficulty = std::stoi(*difficulty);
    settings.SoundOn = ReadFlag(store, SoundKey).value_or(settings.SoundOn);
    settings.RespectCase = ReadFlag(store, CaseKey).value_or(settings.RespectCase);
    settings.WordList = store.Read(WordListKey).value_or("");
    return settings;
}

void SaveDifficulty(SettingsStore& store, int difficulty) {
    store.Write(DifficultyKey, std::to_string(difficulty));
}

void SaveSound(SettingsStore& store, int soundOn) {
    store.Write(SoundKey, soundOn ? "1" : "0");
}

void SaveRespectCase(SettingsStore& store, int respectCase) {
    store.Write(CaseKey, respectCase ? "1" : "0");
}

void SaveWordList(SettingsStore& store, const std::string& path) {
    store.Write(WordListKey, path);
}

std::string ChooseWordFile(const std::string& commandLineFile, const std::string& remembered) {
    if (!commandLineFile.empty())
        return commandLineFile;
    // A remembered list that went away or became unreadable would stop every start with a
    // warning; the stated default is played instead.
    struct stat info {};
    if (!remembered.empty() && stat(remembered.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(remembered.c_str(), R_OK) == 0)
        return remembered;
    return WordFileName;
}
