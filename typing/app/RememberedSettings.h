#pragma once

// The player's choices kept between runs: difficulty, sound, case and the chosen word list.
#include "SettingsStore.h"

#include <optional>
#include <string>

struct RememberedSettings {
    int Difficulty = 1400;
    int SoundOn = 1;
    int RespectCase = 0;
    std::string WordList; // empty until the player names one
};

// What the store holds; a missing or strange value keeps its default.
RememberedSettings LoadSettings(SettingsStore& store);

void SaveDifficulty(SettingsStore& store, int difficulty);
void SaveSound(SettingsStore& store, int soundOn);
void SaveRespectCase(SettingsStore& store, int respectCase);
void SaveWordList(SettingsStore& store, const std::string& path);

// The word file to play: the one named on the command line, else the remembered list while it
// is still a readable file, else KLAVIRUN.DAT in the current directory.
std::string ChooseWordFile(const std::string& commandLineFile, const std::string& remembered);
