// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing another word list: from the menu, or when the file in play gives no usable word.
#include "app/InstallPaths.h"
#include "app/Program.h"
#include "app/RememberedSettings.h"
#include "app/WordFileCheck.h"
#include "desktop/FileDialog.h"

#include <filesystem>

void Program::NoUsableWord(HWND hwnd) {
    WarnText(hwnd, words_->NotText() ? NotTextFormat : NoUsableWordFormat, wordFile_);
    ChooseWordList(hwnd);
}

// The dialog opens among the installed word lists, and offers the current file's directory
// beside them.
void Program::ChooseWordList(HWND hwnd) {
    const std::string installed = InstalledDataDir();
    const std::string current = std::filesystem::path(AbsolutePath(wordFile_)).parent_path();
    std::error_code error;
    const bool haveInstalled = std::filesystem::is_directory(installed, error);
    const auto chosen = WinFileDialog(hwnd, WordListTitle, haveInstalled ? installed : current,
                                      {haveInstalled ? installed : std::string(), current},
                                      {WordListFilter, AnyFileFilter});
    if (chosen)
        PlayWordList(hwnd, *chosen);
}

// A new game on the file; a file that cannot be read leaves the game in play as it was.
void Program::PlayWordList(HWND hwnd, const std::string& path) {
    auto words = std::make_unique<WordSource>(path);
    if (!words->OpenWordSource()) {
        WarnText(hwnd, NoWordFileText(path));
        return;
    }
    std::unique_ptr<TutorLessons> lessons = OpenDictionary(path);
    if (lessons && lessons->Playable() == 0) {
        WarnText(hwnd, NoPairFormat, path);
        return;
    }
    words_ = std::move(words);
    engine_ = std::make_unique<GameEngine>(Game, *words_, services_);
    wordFile_ = path;
    lessonsOpened_ = true;
    UseLessons(hwnd, std::move(lessons));
    rememberList_ = true;
    keys_.reset(); // each list has keys of its own
    practiceLettersSet_ = false;
    const TimeOfDay now = services_.GetTimeOfDay();
    words_->StartWordSource(now.Hours, now.Minutes, now.Seconds);
    engine_->RestartGame();
    services_.InvalidateClient();
    RememberWordList();
}

// Only a list the player named is remembered, KLAVIRUN.DAT too, by its full path: a plain start
// in its directory plays it anyway, and one elsewhere should play what the player chose last.
void Program::RememberWordList() {
    if (keeping_.Settings && rememberList_)
        SaveWordList(*keeping_.Settings, AbsolutePath(wordFile_));
}
