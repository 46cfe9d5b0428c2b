// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// Counts every allocation made through operator new in this test program.
namespace {
std::atomic<long> Allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Many games on a tiny word file, so the file is also reopened at its end again and again.
TEST_F(EngineTest, playNeverAllocates) {
    Services.TimerPeriods.reserve(100000); // the recording fake must not count against the engine
    Services.Beeps.reserve(100000);
    long before = Allocations;
    for (int game = 0; game < 20; ++game) {
        Engine.RestartGame();
        Engine.SetDifficulty(300);
        for (int tick = 0; tick < 200 && Game.GameOver == 0; ++tick) {
            Engine.GameTick();
            Type(tick % 3 == 0 ? "cat " : "dog\r");
        }
    }
    EXPECT_EQ(Allocations - before, 0);
    EXPECT_GT(Game.RightWords + Game.Missed, 0);
}

// Case-blind matching of UTF-8 letters and the search for whole words allocate nothing either,
// nor does the scan that follows a search giving up on a file without a usable word.
TEST_F(EngineTest, playWithNationalLettersAndWithoutUsableWordsNeverAllocates) {
    const std::string turkish = Repeat("ölçüler kanlık\n", 50);
    int rightWords = 0;
    for (const std::string& text : {turkish, Repeat("a, b. (c)\n", 50)}) {
        WordSource words(Dir.Write("NATIONAL.DAT", text));
        ASSERT_TRUE(words.OpenWordSource());
        GameEngine engine(Game, words, Services);
        Services.TimerPeriods.reserve(100000);
        Services.Beeps.reserve(100000);
        long before = Allocations;
        engine.RestartGame();
        for (int tick = 0; tick < 200 && Game.GameOver == 0; ++tick) {
            engine.GameTick();
            Type(tick % 2 == 0 ? "ÖLÇÜLER " : "KANLIK\r");
        }
        EXPECT_EQ(Allocations - before, 0);
        rightWords += Game.RightWords;
    }
    EXPECT_GT(rightWords, 0);
    EXPECT_EQ(Services.NoUsableWordCount, 1);
}

} // namespace
