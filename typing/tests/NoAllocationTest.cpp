#include "EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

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

} // namespace
