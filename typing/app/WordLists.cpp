// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing another word list: from the menu, or when the file in play gives no usable word.
#include "FileDialog.h"
#include "InstallPaths.h"
#include "Program.h"
#include "RememberedSettings.h"
#include "WordFileCheck.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

void Program::NoUsableWord(HWND hwnd) {
    const char* format = words_->NotText() ? NotTextFormat : NoUsableWordFormat;
    std::vector<char> text(std::char_traits<char>::length(format) + wordFile_.size());
    std::snprintf(text.data(), text.size(), format, wordFile_.c_str());
    WarnText(hwnd, text.data());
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
    std::unique_ptr<TutorLessons> lessons = OpenLessons(hwnd, path);
    if (lessons && lessons->Playable() == 0) {
        std::vector<char> text(std::char_traits<char>::length(NoPairFormat) + path.size());
        std::snprintf(text.data(), text.size(), NoPairFormat, path.c_str());
        WarnText(hwnd, text.data());
        return;
    }
    words_ = std::move(words);
    lessons_ = std::move(lessons);
    engine_ = std::make_unique<GameEngine>(Game, *words_, services_);
    engine_->PlayLessons(lessons_.get());
    wordFile_ = path;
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

std::unique_ptr<TutorLessons> Program::OpenLessons(HWND hwnd, const std::string& path) {
    std::unique_ptr<TutorLessons> lessons =
        TutorLessons::Open(path, std::getenv, [this] { return words_->RandomNumber(); });
    if (lessons && lessons->Playable() > 0 && lessons->LeftOut() > 0) {
        std::array<char, 160> text{};
        std::snprintf(text.data(), text.size(), LeftOutPairsFormat, lessons->LeftOut());
        WarnText(hwnd, text.data());
    }
    return lessons;
}

void Program::ReadLessonsAgain() {
    if (!lessons_) {
        return;
    }
    std::unique_ptr<TutorLessons> lessons =
        TutorLessons::Open(wordFile_, std::getenv, [this] { return words_->RandomNumber(); });
    if (lessons && lessons->Playable() > 0) {
        engine_->PlayLessons(lessons.get());
        lessons_ = std::move(lessons); // the old one puts its last answers on the disk
    }
}

// After each game: the tutor's reviews are told once when they could not be kept.
void Program::KeepAnswers(HWND hwnd) {
    if (!lessons_) {
        return;
    }
    if (const std::optional<std::string> failure = lessons_->TakeReviewFailure()) {
        std::vector<char> text(std::char_traits<char>::length(AnswersNotKeptFormat) +
                               failure->size());
        std::snprintf(text.data(), text.size(), AnswersNotKeptFormat, failure->c_str());
        WarnText(hwnd, text.data());
    }
}
