// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameEngine.h"
#include "tests/FakeServices.h"
#include "tests/FixtureFiles.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

// A game on a 400 by 400 client with 10-pixel lines and 8-pixel characters, fed from a word
// file of three-letter words.
class EngineTest : public ::testing::Test {
protected:
    static constexpr const char* ThreeLetterWords = "cat dog fox owl bee ant elk yak emu gnu\n";

    void SetUp() override {
        ASSERT_TRUE(Words.OpenWordSource());
        Engine.ResetGame();
        Game.CharHeight = 10;
        Game.CharWidth = 8;
    }

    // Puts a word in flight in slot index, keeping OnScreen in step.
    void Place(int index, const char* text, int y = 300) {
        WordSlot& slot = Game.Slots[static_cast<std::size_t>(index)];
        std::strncpy(slot.Text.data(), text, slot.Text.size() - 1);
        if (slot.X == 0) {
            ++Game.OnScreen;
        }
        slot.X = 20;
        slot.Y = y;
    }

    void Press(unsigned char ch) { Engine.GameKey(GameEngine::KC_CHAR, ch); }

    void Type(const std::string& text) {
        for (char c : text) {
            Press(static_cast<unsigned char>(c));
        }
    }

    TempDir Dir;
    GameState Game;
    FakeServices Services;
    WordSource Words{Dir.Write("KLAVIRUN.DAT", std::string(ThreeLetterWords) + ThreeLetterWords)};
    GameEngine Engine{Game, Words, Services};
};
