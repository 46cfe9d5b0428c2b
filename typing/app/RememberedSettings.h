// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The player's choices kept between runs: difficulty, sound, case, practice, the chosen word
// list, the keyboard layout of the Keys tab, due words first, and what each tutor dictionary
// plays.
#include "app/LessonsChoice.h"
#include "app/SettingsStore.h"

#include <optional>
#include <string>

struct RememberedSettings {
    int Difficulty = 1400;
    int SoundOn = 1;
    int RespectCase = 0;
    std::string WordList; // empty until the player names one
    int PractiseWeakKeys = 0;
    std::string KeyboardLayout; // empty until the player chooses one
    int DueWordsFirst = 1;
    int ShowFigures = 0;
    int LearnLetters = 0;
    int SpeakWords = 0;
    int HearAndType = 0;
};

// What the store holds; a missing or strange value keeps its default.
RememberedSettings LoadSettings(SettingsStore& store);

void SaveDifficulty(SettingsStore& store, int difficulty);
void SaveSound(SettingsStore& store, int soundOn);
void SaveRespectCase(SettingsStore& store, int respectCase);
void SaveWordList(SettingsStore& store, const std::string& path);
void SavePractiseWeakKeys(SettingsStore& store, int practise);
void SaveKeyboardLayout(SettingsStore& store, const std::string& name);
void SaveDueWordsFirst(SettingsStore& store, int dueFirst);
void SaveShowFigures(SettingsStore& store, int show);
void SaveLearnLetters(SettingsStore& store, int learn);
void SaveSpeakWords(SettingsStore& store, int speak);
void SaveHearAndType(SettingsStore& store, int hear);

// What the dictionary at this full path played last; the default choice for one never played
// or a value that is not ours.
LessonsChoice LoadLessonsChoice(SettingsStore& store, const std::string& dictionaryPath);
void SaveLessonsChoice(SettingsStore& store, const std::string& dictionaryPath,
                       const LessonsChoice& choice);

struct WordChoice {
    std::string Path;
    bool NamedByPlayer = false; // named on the command line: remembered once it opens
};

// The word file to play: the one named on the command line; else KLAVIRUN.DAT of the current
// directory when there is one; else the remembered list while it is a readable file; else the
// installed sample list while it is one; else KLAVIRUN.DAT, whose absence the game reports.
WordChoice ChooseWordFile(const std::string& commandLineFile, const std::string& remembered,
                          const std::string& installedSample);
