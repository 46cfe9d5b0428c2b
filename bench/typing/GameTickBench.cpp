// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One GameTick with 30 words in flight: the whole playfield moves, no word is added.
#include "engine/GameEngine.h"

#include <benchmark/benchmark.h>

namespace {

class NoServices : public GameServices {
public:
    void StartGameTimer(int) override {}
    void InvalidateClient() override { ++Repaints; }
    void Beep(int, int) override {}
    TimeOfDay GetTimeOfDay() override { return {}; }
    void NoUsableWord() override {}
    long Repaints = 0;
};

void GameTickWithThirtyWords(benchmark::State& state) {
    GameState game;
    WordSource words("no-word-file-needed");
    NoServices services;
    GameEngine engine(game, words, services);
    engine.ResetGame();
    game.Started = 1;
    game.CharHeight = 1;
    game.MaxOnScreen = SlotCount;
    game.OnScreen = SlotCount;
    for (int i = 0; i < SlotCount; ++i) {
        WordSlot& slot = game.Slots[static_cast<std::size_t>(i)];
        slot.Text = {'w', 'o', 'r', 'd'};
        slot.X = 10 + i;
        slot.Y = 2'000'000'000 - i; // two pixels a tick: never reaches the bottom here
    }
    for (auto _ : state) {
        engine.GameTick();
        benchmark::DoNotOptimize(game);
    }
    if (game.OnScreen != SlotCount || game.Missed != 0) {
        state.SkipWithError("a word left the playfield");
    }
}

BENCHMARK(GameTickWithThirtyWords)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
