// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping each finished game in the results file and its letters in the keys file, the best
// shown with its results, practice of the weak keys, and the Results dialog.
#include "app/Commands.h"
#include "app/KeyboardLayouts.h"
#include "app/KeysReport.h"
#include "app/Program.h"
#include "app/RememberedSettings.h"
#include "app/Results.h"
#include "app/ResultsReport.h"
#include "app/WordFileCheck.h"
#include "dictionary/PosixFile.h"
#include "engine/KeyStats.h"
#include "engine/TypingFigures.h"
#include "pm/DesktopKeyboard.h"

#include <cstdio>

namespace {

// The reason in the user's words, and what was being done to which file.
std::string NotKeptText(const std::string& path, const FileError& failure) {
    const std::string reason = std::string(failure.what()) + " (" + failure.placeAndWhy() + ")";
    std::vector<char> text(std::char_traits<char>::length(ResultsNotKeptFormat) + path.size() +
                           reason.size());
    std::snprintf(text.data(), text.size(), ResultsNotKeptFormat, path.c_str(), reason.c_str());
    return text.data();
}

} // namespace

// The engine ends a game inside a tick; the game is kept once, at the tick that ended it.
void Program::AfterTick(HWND hwnd) {
    if (!Game.GameOver) {
        resultKept_ = false;
        return;
    }
    if (resultKept_ || !Game.Started)
        return;
    resultKept_ = true;
    KeepResult(hwnd);
}

void Program::KeepResult(HWND hwnd) {
    const GameFigures figures = Figures(Game);
    const GameResult result{
        .When = services_.LocalDateTime(),
        .Difficulty = Game.Difficulty,
        .WordList = AbsolutePath(wordFile_),
        .Missed = Game.Missed,
        .Right = Game.RightWords,
        .Wpm = figures.Wpm,
        .CorrectWpm = figures.CorrectWpm,
        .Accuracy = KeystrokeAccuracy(Game.Keys.RightLetters, Game.Keys.TypedLetters),
        .StandardWpm = StandardWpm(Game.Keys.RightWordCharacters,
                                   ElapsedSeconds(Game.StartTime, Game.EndTime)),
        // Practice chooses a word list's words; nothing to practise yet is a plain game too.
        .Practice = !lessons_ && practice_ && !practised_.empty(),
        .Played = lessons_ ? std::optional(GameResult::Lessons{lessons_->Choice().Lessons,
                                                               lessons_->Choice().Mode})
                           : std::nullopt};
    std::vector<GameResult>& results = KeptResults();
    bestLine_ = BestLine(results, result);
    results.push_back(result);
    if (keeping_.NoUserDirectory && !resultsWarned_) {
        resultsWarned_ = true;
        WarnText(hwnd, NothingKept);
    }
    if (!keeping_.ResultsFile.empty()) {
        try {
            AppendResult(keeping_.ResultsFile, result);
        } catch (const FileError& failure) {
            if (!resultsWarned_) {
                resultsWarned_ = true; // once a run: the next game would only fail the same way
                WarnText(hwnd, NotKeptText(keeping_.ResultsFile, failure));
            }
        }
    }
    KeepKeys(hwnd, result.When);
    KeepAnswers(hwnd);
}

void Program::KeepKeys(HWND hwnd, const std::string& when) {
    KeptKeys keys = KeepTally(Game.Keys, when, AbsolutePath(wordFile_));
    if (!keeping_.KeysFile.empty()) {
        try {
            AppendKeys(keeping_.KeysFile, keys);
        } catch (const FileError& failure) {
            if (!keysWarned_) {
                keysWarned_ = true;
                WarnText(hwnd, NotKeptText(keeping_.KeysFile, failure));
            }
        }
    }
    KeptKeysOfList().push_back(std::move(keys));
    practiceLettersSet_ = false; // the next game practises what this one showed
    UpdatePracticeLetters();     // and the menu names them while the results stand
}

std::vector<GameResult>& Program::KeptResults() {
    if (!results_)
        results_ = keeping_.ResultsFile.empty() ? std::vector<GameResult>{}
                                                : ReadResults(keeping_.ResultsFile);
    return *results_;
}

std::vector<KeptKeys>& Program::KeptKeysOfList() {
    if (!keys_)
        keys_ = keeping_.KeysFile.empty()
                    ? std::vector<KeptKeys>{}
                    : ReadKeys(keeping_.KeysFile, AbsolutePath(wordFile_), KeyStats::GamesRead);
    return *keys_;
}

// Called before each tick, when practice is turned on and when a game ends: the keys file is
// read at the first tick of practice, not at start-up, and again only when the list changed.
void Program::UpdatePracticeLetters() {
    if (practiceLettersSet_)
        return;
    practiceLettersSet_ = true;
    const KeyStats stats(KeptKeysOfList());
    // A dictionary's letters are those of the answers typed, a word list's those of its words.
    learnt_ = !learn_    ? LearntLetters{}
              : lessons_ ? LearnLetters::Unlock(lessons_->AnswerWords(), stats)
                         : LearnLetters::Unlock(words_->SampleWords(), stats);
    if (lessons_)
        lessons_->SetLearntLetters(learnt_.Unlocked);
    else
        words_->SetLearntLetters(learnt_.Unlocked);
    practised_ = practice_ ? stats.LettersToPractise() : std::vector<PracticeLetter>{};
    // Practice weighs the letters learnt so far only.
    if (!learnt_.Unlocked.empty())
        std::erase_if(practised_, [this](const PracticeLetter& letter) {
            return std::find(learnt_.Unlocked.begin(), learnt_.Unlocked.end(), letter.Letter) ==
                   learnt_.Unlocked.end();
        });
    words_->SetPracticeLetters(practised_);
    // The menu names what is practised and learnt, since the playfield shows nothing but words.
    const auto name = [this](USHORT id, const char* text, const std::string& letters) {
        const std::string item = letters.empty() ? std::string(text) : text + (": " + letters);
        WinSendMsg(handles_.hwndMenu, MM_SETITEMTEXT, MPFROM2SHORT(id, TRUE),
                   reinterpret_cast<MPARAM>(item.c_str()));
    };
    name(IDM_PRACTICE, PracticeItem, LetterList(practised_));
    name(IDM_LEARN, LearnItem, LetterList(learnt_.Unlocked));
}

void Program::SetPractice(bool on) {
    practice_ = on;
    practiceLettersSet_ = false;
    SetCheck(IDM_PRACTICE, on);
}

void Program::ShowResults(HWND hwnd) {
    // Read again: another run of the game may have added to the files since.
    if (!keeping_.ResultsFile.empty())
        results_.reset();
    if (!keeping_.KeysFile.empty())
        keys_.reset();
    ResultsView view = MakeResultsView(KeptResults());
    const int shownLayout = KeyboardLayoutToShow();
    view.Keys = MakeKeysView(KeyStats(KeptKeysOfList()), shownLayout, FoldingOf(TypedLetters()),
                             practised_);
    view.Keys.Learning = LearningLine(learnt_);
    const int chosen = WinResultsDialog(hwnd, view);
    if (keeping_.Settings && chosen != shownLayout && chosen >= 0 &&
        chosen < static_cast<int>(KeyboardLayouts().size()))
        SaveKeyboardLayout(*keeping_.Settings,
                           std::string(KeyboardLayouts()[static_cast<std::size_t>(chosen)].Name));
}

// The layout the player chose last, else the desktop's, else the one for the letters typed.
int Program::KeyboardLayoutToShow() {
    if (keeping_.Settings) {
        const int remembered = LayoutByName(LoadSettings(*keeping_.Settings).KeyboardLayout);
        if (remembered >= 0)
            return remembered;
    }
    const pm::XkbLayoutName desktop = pm::DesktopKeyboardLayout();
    if (const int found = LayoutForXkb(desktop.Layout, desktop.Variant); found >= 0)
        return found;
    return LayoutFor(TypedLetters());
}
