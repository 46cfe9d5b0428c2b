// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A tutor dictionary in play: opening it as the player chose last, the Lessons dialog, due
// words first, and the answers kept in the tutor's reviews.
#include "app/Commands.h"
#include "app/Program.h"
#include "app/RememberedSettings.h"
#include "app/WordFileCheck.h"
#include "desktop/LessonsDialog.h"
#include "text/CodePage.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The Lessons dialog lists the code pages in the core's order, a choice text for each.
static_assert(CodePageChoices.size() == CODE_PAGE_NUMBERS.size());

// The place in that list of the code page with this number; the first for none.
int CodePageIndex(int number) {
    for (std::size_t i = 0; i < CODE_PAGE_NUMBERS.size(); ++i)
        if (CODE_PAGE_NUMBERS[i].number == number)
            return static_cast<int>(i);
    return 0;
}

// The number of the code page at index in that list; the first's for none.
int CodePageNumberAt(int index) {
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < CODE_PAGE_NUMBERS.size();
    return CODE_PAGE_NUMBERS[listed ? static_cast<std::size_t>(index) : 0].number;
}

std::string LessonLine(const LessonEntry& lesson) {
    const char* format = lesson.Pairs == 1 ? LessonLineOnePair : LessonLineFormat;
    std::vector<char> text(std::char_traits<char>::length(format) + lesson.Field.size() + 16);
    std::snprintf(text.data(), text.size(), format, lesson.Field.c_str(), lesson.Pairs);
    return text.data();
}

LessonsView ViewOf(const TutorLessons& lessons) {
    const LessonsChoice& choice = lessons.Choice();
    LessonsView view;
    view.Title = LessonsTitle;
    view.EveryLesson = EveryLessonText;
    view.Every = choice.Lessons.empty();
    view.ModeTitle = LessonsModeTitle;
    view.Mode = static_cast<int>(choice.Mode);
    view.CodePageTitle = CodePageTitle;
    view.CodePage = CodePageIndex(choice.CodePage);
    for (const LessonEntry& lesson : lessons.Lessons()) {
        view.Lessons.push_back(LessonLine(lesson));
        view.Ticked.push_back(lesson.Chosen);
    }
    view.Modes.assign(PlayModeChoices.begin(), PlayModeChoices.end());
    view.CodePages.assign(CodePageChoices.begin(), CodePageChoices.end());
    return view;
}

} // namespace

std::unique_ptr<TutorLessons> Program::OpenLessons(const std::string& path,
                                                   const LessonsChoice& choice) {
    return TutorLessons::Open(path, choice, std::getenv, [this] { return words_->RandomNumber(); });
}

std::unique_ptr<TutorLessons> Program::OpenDictionary(const std::string& path) {
    LessonsChoice choice;
    if (keeping_.Settings)
        choice = LoadLessonsChoice(*keeping_.Settings, AbsolutePath(path));
    std::unique_ptr<TutorLessons> lessons = OpenLessons(path, choice);
    if (lessons && lessons->Playable() == 0 && !choice.Lessons.empty()) {
        choice.Lessons.clear(); // the lessons chosen last were emptied or deleted in the tutor
        lessons = OpenLessons(path, choice);
    }
    return lessons;
}

void Program::OpenLessonsOnce(HWND hwnd) {
    if (lessonsOpened_ || failed_)
        return;
    lessonsOpened_ = true;
    std::unique_ptr<TutorLessons> lessons = OpenDictionary(wordFile_);
    if (!lessons)
        return; // a word list
    const bool none = lessons->Playable() == 0;
    if (const std::optional<std::string> notice = lessons->TakeParametersNotice())
        WarnText(hwnd, *notice);
    UseLessons(hwnd, std::move(lessons)); // nothing falls, rather than the records as text
    if (none) {
        WarnText(hwnd, NoPairAtStartFormat, wordFile_);
        ChooseWordList(hwnd);
    }
}

void Program::UseLessons(HWND hwnd, std::unique_ptr<TutorLessons> lessons) {
    lessons_ = std::move(lessons); // an earlier one puts its last answers on the disk
    engine_->PlayLessons(lessons_.get());
    practiceLettersSet_ = false; // the letters learnt are those of what is typed now
    if (lessons_)
        lessons_->SetDueFirst(dueFirst_);
    UpdateLessonItems();
    if (lessons_) {
        if (const std::optional<std::string> undone = lessons_->TakeNotice())
            WarnText(hwnd, *undone);
        if (const std::string notice = lessons_->TakeLogNotice(); !notice.empty())
            WarnText(hwnd, notice);
    }
    if (!lessons_ || lessons_->Playable() == 0 || lessons_->LeftOut() == 0)
        return;
    if (lessons_->LeftOut() == 1) {
        WarnText(hwnd, LeftOutPairFormat);
        return;
    }
    std::array<char, 200> text{};
    std::snprintf(text.data(), text.size(), LeftOutPairsFormat, lessons_->LeftOut());
    WarnText(hwnd, text.data());
}

// A choice whose lessons hold no pair leaves the game as it was; any other starts a new game.
void Program::ChooseLessons(HWND hwnd) {
    if (!lessons_)
        return;
    const std::vector<LessonEntry> entries = lessons_->Lessons();
    const std::optional<LessonsPick> pick = WinLessonsDialog(hwnd, ViewOf(*lessons_));
    if (!pick)
        return;
    LessonsChoice choice{.Lessons = {},
                         .Mode = PlayModes[static_cast<std::size_t>(pick->Mode)],
                         .CodePage = CodePageNumberAt(pick->CodePage)};
    std::unique_ptr<TutorLessons> lessons;
    if (!pick->Every) {
        std::vector<std::string> fields;
        for (const int index : pick->Ticked)
            fields.push_back(entries[static_cast<std::size_t>(index)].Field);
        choice.Lessons = TutorLessons::SelectionOf(fields);
    }
    if (pick->Every || !choice.Lessons.empty())
        lessons = OpenLessons(wordFile_, choice);
    if (!lessons || lessons->Playable() == 0) {
        WarnText(hwnd, NoChosenPairFormat, wordFile_);
        return;
    }
    UseLessons(hwnd, std::move(lessons));
    if (keeping_.Settings)
        SaveLessonsChoice(*keeping_.Settings, AbsolutePath(wordFile_), choice);
    engine_->RestartGame();
    services_.InvalidateClient();
}

void Program::SetDueFirst(bool on) {
    dueFirst_ = on;
    if (lessons_)
        lessons_->SetDueFirst(on);
    SetCheck(IDM_DUEFIRST, on);
}

// The Lessons dialog is for a dictionary, due words for one whose answers are reviews, and
// practice of weak keys for a word list, whose words it chooses; so is Hear and type, which a
// dictionary has among its modes. Learn letters serves both.
void Program::UpdateLessonItems() {
    const auto enable = [this](USHORT id, bool on) {
        WinSendMsg(handles_.hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
                   MPFROM2SHORT(MIA_DISABLED, on ? 0 : MIA_DISABLED));
    };
    enable(IDM_LESSONS, lessons_ != nullptr);
    enable(IDM_DUEFIRST, lessons_ && lessons_->TypesMeaning());
    enable(IDM_PRACTICE, lessons_ == nullptr);
    enable(IDM_HEAR, lessons_ == nullptr);
    Game.Hearing = lessons_ ? lessons_->Choice().Mode == PlayMode::HearTurkish : hearWords_;
}

Alphabet Program::TypedLetters() const {
    return lessons_ ? lessons_->TypedLetters() : words_->Letters();
}

void Program::ReadLessonsAgain() {
    if (!lessons_)
        return;
    std::unique_ptr<TutorLessons> lessons = OpenLessons(wordFile_, lessons_->Choice());
    if (lessons && lessons->Playable() > 0) {
        lessons_ = std::move(lessons); // the old one puts its last answers on the disk
        lessons_->SetDueFirst(dueFirst_);
        engine_->PlayLessons(lessons_.get());
        practiceLettersSet_ = false;
    }
}

// After each game: the tutor's reviews are told once when they could not be kept.
void Program::KeepAnswers(HWND hwnd) {
    if (!lessons_)
        return;
    if (const std::optional<std::string> failure = lessons_->TakeReviewFailure())
        WarnText(hwnd, AnswersNotKeptFormat, *failure);
}
