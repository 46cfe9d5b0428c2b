// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/RememberedSettings.h"

#include "app/Texts.h"
#include "text/CodePage.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the player's settings as short texts in a SettingsStore, one key each, and picks the word
// file to start with. Loading begins with the defaults of RememberedSettings and replaces a flag
// or the difficulty only when the stored text is one it knows, so a damaged entry costs just
// itself. The Save functions write one key each, in the form the loading side accepts. Lesson
// choices are kept per dictionary, under a key that holds its path.
constexpr const char* DifficultyKey = "Difficulty";
constexpr const char* SoundKey = "Sound";
constexpr const char* CaseKey = "RespectCase";
constexpr const char* WordListKey = "WordList";
constexpr const char* PracticeKey = "PractiseWeakKeys";
constexpr const char* LayoutKey = "KeyboardLayout";
constexpr const char* DueFirstKey = "DueWordsFirst";
constexpr const char* FiguresKey = "ShowFigures";
constexpr const char* LearnKey = "LearnLetters";
constexpr const char* SpeakKey = "SpeakWords";
constexpr const char* HearKey = "HearAndType";
// Followed by the dictionary's full path, which begins with "/": a key of the group "Lessons".
constexpr const char* LessonsKey = "Lessons";
constexpr char Separator = ';'; // no mode, code page or selection holds one

// Only the exact texts "0" and "1" count. A missing key or a text such as "true" gives nullopt,
// which lets the caller's value_or keep the default.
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
    // Comparing whole texts means std::stoi cannot throw here, and "0700" is refused although its
    // number would fit.
    if (difficulty == "300" || difficulty == "700" || difficulty == "1400")
        settings.Difficulty = std::stoi(*difficulty);
    settings.SoundOn = ReadFlag(store, SoundKey).value_or(settings.SoundOn);
    settings.RespectCase = ReadFlag(store, CaseKey).value_or(settings.RespectCase);
    // Taken as it stands; whether the file still exists and can be read is checked in
    // ChooseWordFile.
    settings.WordList = store.Read(WordListKey).value_or("");
    settings.PractiseWeakKeys = ReadFlag(store, PracticeKey).value_or(settings.PractiseWeakKeys);
    settings.KeyboardLayout = store.Read(LayoutKey).value_or("");
    settings.DueWordsFirst = ReadFlag(store, DueFirstKey).value_or(settings.DueWordsFirst);
    settings.ShowFigures = ReadFlag(store, FiguresKey).value_or(settings.ShowFigures);
    settings.LearnLetters = ReadFlag(store, LearnKey).value_or(settings.LearnLetters);
    settings.SpeakWords = ReadFlag(store, SpeakKey).value_or(settings.SpeakWords);
    settings.HearAndType = ReadFlag(store, HearKey).value_or(settings.HearAndType);
    return settings;
}

// The number is not checked here, but LoadSettings takes back only 300, 700 and 1400.
void SaveDifficulty(SettingsStore& store, int difficulty) {
    store.Write(DifficultyKey, std::to_string(difficulty));
}

// Any value but 0 is stored as "1", since ReadFlag would refuse a "2".
void SaveSound(SettingsStore& store, int soundOn) {
    store.Write(SoundKey, soundOn ? "1" : "0");
}

void SaveRespectCase(SettingsStore& store, int respectCase) {
    store.Write(CaseKey, respectCase ? "1" : "0");
}

void SaveWordList(SettingsStore& store, const std::string& path) {
    store.Write(WordListKey, path);
}

void SavePractiseWeakKeys(SettingsStore& store, int practise) {
    store.Write(PracticeKey, practise ? "1" : "0");
}

void SaveKeyboardLayout(SettingsStore& store, const std::string& name) {
    store.Write(LayoutKey, name);
}

void SaveDueWordsFirst(SettingsStore& store, int dueFirst) {
    store.Write(DueFirstKey, dueFirst ? "1" : "0");
}

void SaveShowFigures(SettingsStore& store, int show) {
    store.Write(FiguresKey, show ? "1" : "0");
}

void SaveLearnLetters(SettingsStore& store, int learn) {
    store.Write(LearnKey, learn ? "1" : "0");
}

void SaveSpeakWords(SettingsStore& store, int speak) {
    store.Write(SpeakKey, speak ? "1" : "0");
}

void SaveHearAndType(SettingsStore& store, int hear) {
    store.Write(HearKey, hear ? "1" : "0");
}

// "tr-en;857;1,3-5": the mode, the code page (0 for none chosen) and the selection.
LessonsChoice LoadLessonsChoice(SettingsStore& store, const std::string& dictionaryPath) {
    // The path follows the key directly: "/home/a.dic" is looked up as "Lessons/home/a.dic".
    const std::string value = store.Read(LessonsKey + dictionaryPath).value_or("");
    const std::size_t first = value.find(Separator);
    // With no separator at all, first is npos and first + 1 wraps to 0; this search then fails
    // too, and the next test returns the default choice.
    const std::size_t second = value.find(Separator, first + 1);
    if (second == std::string::npos || value.find(Separator, second + 1) != std::string::npos)
        return {};
    const std::optional<PlayMode> mode = PlayModeOfToken(value.substr(0, first));
    // In "tr-en;857;1,3-5" the separators are at 5 and 9, so the page is the 3 characters from 6
    // and the selection starts at 10.
    const std::string page = value.substr(first + 1, second - first - 1);
    const std::string lessons = value.substr(second + 1);
    // Checks the characters only, not their arrangement: "5-" passes. An empty selection passes
    // too and means every lesson.
    const bool lessonText = lessons.find_first_not_of("0123456789 ,-") == std::string::npos;
    // One bad part discards all three, so a selection is not combined with a mode or page it was
    // not saved with.
    if (!mode || (page != "0" && !codepage::named(page)) || !lessonText)
        return {};
    return {lessons, *mode, std::stoi(page)};
}

void SaveLessonsChoice(SettingsStore& store, const std::string& dictionaryPath,
                       const LessonsChoice& choice) {
    // The token is a string_view, which has no + for a char, so it is made a string first. The
    // default choice is stored as "tr-en;0;".
    store.Write(LessonsKey + dictionaryPath, std::string(PlayModeToken(choice.Mode)) + Separator +
                                                 std::to_string(choice.CodePage) + Separator +
                                                 choice.Lessons);
}

WordChoice ChooseWordFile(const std::string& commandLineFile, const std::string& remembered,
                          const std::string& installedSample) {
    // A file named on the command line wins without a look at the disk, and is the only choice
    // returned with true.
    if (!commandLineFile.empty())
        return {commandLineFile, true};
    // KLAVIRUN.DAT of the current directory plays whatever it is; a warning says what is wrong.
    struct stat info {};
    // lstat does not follow links, so even a link to nothing counts as present and is chosen.
    if (lstat(WordFileName, &info) == 0)
        return {WordFileName, false};
    // A remembered list that went away or became unreadable would stop every start with a
    // warning; the installed sample is played instead.
    for (const std::string& path : {remembered, installedSample})
        if (!path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(path.c_str(), R_OK) == 0)
            return {path, false};
    // Nothing was found, so the name of the absent file is returned; opening it then fails, and
    // the player is warned.
    return {WordFileName, false};
}
