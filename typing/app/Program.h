// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The typing game's program: its window, the window procedure and the handlers the messages go
// to (painting, commands, message boxes). The game itself is the engine's.
#include "app/PlatformServices.h"
#include "app/PmServices.h"
#include "app/ResultsFile.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/TutorLessons.h"
#include "engine/GameEngine.h"
#include "engine/GameState.h"
#include "engine/KeysFile.h"
#include "engine/LearnLetters.h"
#include "engine/WordSource.h"
#include "text/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Posted to the client after a paint until the word file has been looked at as a tutor
// dictionary: its pairs and review log are read after the window first shows, not before.
inline constexpr ULONG WM_OPENLESSONS = 0x1002;

// Where the program keeps what outlasts a run.
struct Keeping {
    SettingsStore* Settings = nullptr; // null: nothing is remembered
    std::string ResultsFile;           // empty: no results are kept
    std::string KeysFile{};            // empty: no keys are kept
    bool NoUserDirectory = false;      // said once, at the end of the first game
    std::string KeyboardsDir{};        // the keyboard layout files; empty: US alone
};

// The player's own: these settings, and the results and keys files in the user's data
// directory (XDG_DATA_HOME, else ~/.local/share). Without a directory of the user's own
// nothing is kept, and the player is told.
Keeping UserKeeping(SettingsStore* settings);

class Program {
public:
    // rememberList: the word file was named by the player, and is remembered once it opens.
    Program(WindowHandles& handles, PlatformServices& services, std::string wordFile = WordFileName,
            Keeping keeping = {}, bool rememberList = true);

    // Start-up, message loop and tear-down; the exit code: 1 when the program could not run.
    int Run();
    void StartUp();
    void MessageLoop();
    int ShutDown();

    MRESULT ClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    GameState Game;
    const std::string& WordFile() const { return wordFile_; }
    // Says a word (UTF-8) in its language without waiting; empty: the game has no speech.
    std::function<void(const std::string& text, Language language)> Speak;

private:
    void CreateClient(HWND hwnd);
    void ApplyRememberedSettings();
    void MeasureFont(HWND hwnd);
    void ClientSized(int cx, int cy);
    void PaintClient(HWND hwnd);
    void PaintFigures(HPS hps);
    void InvalidateFigures(HWND hwnd);    // the figures' line, which every tick and key may change
    bool DoCommand(HWND hwnd, USHORT id); // false for an id that is not ours
    void SetCheck(USHORT id, bool on);
    void About(HWND hwnd);
    void Warn(HWND owner, const char* format, int value);
    void WarnText(HWND owner, const std::string& text);
    void WarnText(HWND owner, const char* format, const std::string& text); // format has one %s
    void FatalError(HWND owner, HWND hwnd);

    void NoUsableWord(HWND hwnd);
    void ChooseWordList(HWND hwnd);
    void PlayWordList(HWND hwnd, const std::string& path);
    void RememberWordList();
    // The file as a tutor dictionary, as the player chose to play it last; every lesson when
    // those chosen have no pair left. Null for a word list.
    std::unique_ptr<TutorLessons> OpenDictionary(const std::string& path);
    std::unique_ptr<TutorLessons> OpenLessons(const std::string& path, const LessonsChoice& choice);
    // Once, after the first paint or before the first tick, whichever comes first.
    void OpenLessonsOnce(HWND hwnd);
    // Plays lessons (null for the word list) and says how many pairs are left out.
    void UseLessons(HWND hwnd, std::unique_ptr<TutorLessons> lessons);
    void ChooseLessons(HWND hwnd);
    void SetDueFirst(bool on);
    void SetHearWords(bool on);
    void SayFallingWord(int slot);
    void UpdateLessonItems(); // what the menu offers for a dictionary or a word list
    Alphabet TypedLetters() const;
    void KeepAnswers(HWND hwnd);
    // A new game reads the dictionary again: the tutor may have changed it meanwhile, and a
    // pair edited there starts anew as a card.
    void ReadLessonsAgain();
    void AfterTick(HWND hwnd);
    void KeepResult(HWND hwnd);
    std::vector<GameResult>& KeptResults();
    void KeepKeys(HWND hwnd, const std::string& when);
    std::vector<KeptKeys>& KeptKeysOfList();
    void UpdatePracticeLetters();
    void SetPractice(bool on);
    void ShowResults(HWND hwnd);
    int KeyboardLayoutToShow();

    WindowHandles& handles_;
    PlatformServices& services_;
    std::string wordFile_;
    Keeping keeping_;
    std::unique_ptr<WordSource> words_;
    std::unique_ptr<GameEngine> engine_;
    std::unique_ptr<TutorLessons> lessons_; // the dictionary in play; null for a word list
    bool lessonsOpened_ = false;            // the word file was looked at as a dictionary
    bool dueFirst_ = true;                  // Due words first
    bool failed_ = false;                   // start-up failed: the program ends with exit code 1
    bool resultKept_ = false;
    bool resultsWarned_ = false;
    bool keysWarned_ = false;
    bool rememberList_ = true;
    bool practice_ = false;                 // Practise weak keys
    bool showFigures_ = false;              // Show figures while playing
    bool learn_ = false;                    // Learn letters
    LearntLetters learnt_;                  // while Learn letters is on and a word list plays
    bool practiceLettersSet_ = false;       // the word source has the letters of the kept keys
    bool speakWords_ = false;               // Speak words
    bool hearWords_ = false;                // Hear and type, for a word list
    std::vector<PracticeLetter> practised_; // the letters practised now; none without practice
    std::string bestLine_;                  // shown under the results of the game that ended last
    std::optional<std::vector<GameResult>> results_; // read at the first need, not at start-up
    std::optional<std::vector<KeptKeys>> keys_;      // of the list in play, read likewise
};
