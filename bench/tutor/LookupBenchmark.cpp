// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A lookup both ways in the installed FreeDict dictionaries (36,589 English headwords), and
// their reading at first use, each beside one read(2) of the English-Turkish index. Needs the
// Debian packages dict-freedict-eng-tur and dict-freedict-tur-eng.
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
        const int fd = ::open(INDEX.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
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

// Prints the table, then each time over the read(2), in real and CPU time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // With --benchmark_repetitions the median stands for the runs.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const double scale = run.time_unit == benchmark::kMillisecond ? 1000.0 : 1.0;
            times_[run.run_name.function_name] = {run.GetAdjustedRealTime() * scale,
                                                  run.GetAdjustedCPUTime() * scale};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find("readIndexOnce");
        if (floor == times_.end() || floor->second.first <= 0) {
            return;
        }
        for (const auto& [name, goal] :
             {std::pair{"lookupBothWays", "10"}, {"readAtFirstUse", "none; once a run"}}) {
            if (const auto time = times_.find(name); time != times_.end()) {
                std::cout << name << " / read(2) of the index: real "
                          << time->second.first / floor->second.first << ", CPU "
                          << time->second.second / floor->second.second << " (goal: " << goal
                          << ")\n";
            }
        }
    }

private:
    std::map<std::string, std::pair<double, double>> times_; // real and CPU, microseconds
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
