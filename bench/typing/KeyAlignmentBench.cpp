// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Lining up one submitted word with the word it was meant for, against 30 falling words of 19
// bytes (national letters among them): the work the engine adds to every SPACE or RETURN.
// Goal: under 20 µs a word.
#include "engine/KeyAlignment.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// 30 different words of 19 bytes: ğ (two bytes), two letters telling the slot, and a run of
// letters that differs from slot to slot.
std::array<WordSlot, SlotCount> ThirtyLongWords() {
    std::array<WordSlot, SlotCount> slots{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto& text = slots[i].Text;
        text[0] = '\xC4';
        text[1] = '\x9F';
        text[2] = static_cast<char>('a' + i % 26);
        text[3] = static_cast<char>('a' + i / 26);
        for (std::size_t k = 4; k < text.size() - 1; ++k) {
            text[k] = static_cast<char>('a' + (i * 7 + k * k) % 26);
        }
        text[text.size() - 1] = '\0';
        slots[i].X = 10 + static_cast<int>(i);
    }
    return slots;
}

// The word of the last slot is typed, right or with two letters swapped and one changed: a miss
// makes the aligner measure the distance to every falling word.
void Align(benchmark::State& state, bool hit) {
    const auto slots = ThirtyLongWords();
    const int meant = SlotCount - 1; // the last slot: the whole search runs before it
    std::array<char, TypedSize> typed{};
    std::memcpy(typed.data(), slots[meant].Text.data(), SlotTextSize);
    if (!hit) {
        std::swap(typed[5], typed[6]);
        typed[10] = typed[10] == 'z' ? 'y' : 'z';
    }
    std::array<std::int64_t, TypedSize> times{};
    for (std::size_t i = 0; i < times.size(); ++i) {
        times[i] = static_cast<std::int64_t>(i) * 120;
    }
    WordAligner aligner;
    KeyTally tally;
    for (auto _ : state) {
        aligner.Record(typed.data(), times.data(), slots, hit ? meant : -1, Folding::Common, tally);
        benchmark::DoNotOptimize(tally);
    }
    if (aligner.MeantSlot(typed.data(), slots, hit ? meant : -1, Folding::Common) != meant) {
        state.SkipWithError("the word was put down to another slot");
    }
}

void AlignMissAgainstThirtyWords(benchmark::State& state) {
    Align(state, false);
}
void AlignHit(benchmark::State& state) {
    Align(state, true);
}

BENCHMARK(AlignMissAgainstThirtyWords)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(AlignHit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
