// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A lookup both ways in the installed FreeDict dictionaries (36,589 English headwords), and
// their reading at first use, each beside one read(2) of the English-Turkish index. Needs the
// Debian packages dict-freedict-eng-tur and dict-freedict-tur-eng.
#include "Ratios.h"
#include "meanings/FreeDict.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

const std::string INDEX = "/usr/share/dictd/freedict-eng-tur.index";

const FreeDict& installed() {
    static const FreeDict freeDict(FreeDict::directories(nullptr), CodePage::Cp857);
    return freeDict;
}

// The floor: the index read by one read(2).
void readIndexOnce(benchmark::State& state) {
    std::error_code missing;
    std::vector<char> buffer(std::filesystem::file_size(INDEX, missing));
    if (missing) {
        state.SkipWithError("FreeDict is not installed");
        return;
    }
    for (auto _ : state) {
        readOnce(INDEX, buffer);
    }
}
BENCHMARK(readIndexOnce)->Unit(benchmark::kMicrosecond);

// A Turkish and an English word, each looked up both ways: as --lookup and the Add screen do.
void lookupBothWays(benchmark::State& state) {
    const FreeDict& freeDict = installed();
    const std::string words[] = {"ELMA", "\x8E\x41\xA6\x80", "APPLE", "HOUSE"}; // AĞAÇ in 857
    if (freeDict.empty() || freeDict.lookup(words[0]).empty()) {
        state.SkipWithError("FreeDict is not installed");
        return;
    }
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(freeDict.lookup(words[n++ % std::size(words)]));
    }
}
BENCHMARK(lookupBothWays)->Unit(benchmark::kMicrosecond);

// What the first lookup of a run waits for: both dictionaries read and indexed.
void readAtFirstUse(benchmark::State& state) {
    for (auto _ : state) {
        const FreeDict freeDict(FreeDict::directories(nullptr), CodePage::Cp857);
        if (freeDict.empty()) {
            state.SkipWithError("FreeDict is not installed");
        }
        benchmark::DoNotOptimize(freeDict.lookup("ELMA"));
    }
}
BENCHMARK(readAtFirstUse)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({
        {"lookupBothWays", "readIndexOnce", "lookupBothWays / read(2) of the index", "10"},
        {"readAtFirstUse", "readIndexOnce", "readAtFirstUse / read(2) of the index",
         "none; once a run"},
    });
    runWithRatios(argc, argv, reporter);
    return 0;
}
