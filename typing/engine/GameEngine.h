#pragma once

// PUBLIC PART FIXED BY THE LEAD (the window layer calls these); the rest is the engine owner's.
#include "GameServices.h"
#include "GameState.h"
#include "WordSource.h"

class GameEngine {
public:
    // Flags of a character message as GameKey reads them.
    static constexpr unsigned KC_CHAR = 0x0001;
    static constexpr unsigned KC_KEYUP = 0x0040;

    GameEngine(GameState& game, WordSource& words, GameServices& services);

    void ResetGame();
    void RestartGame();
    void SetDifficulty(int period); // 300, 700 or 1400
    void GameFocus(bool gained);
    void GameTick();
    void GameKey(unsigned flags, unsigned char ch); // flags: low 16 bits of mp1
    int SecondsOfDay();
};
