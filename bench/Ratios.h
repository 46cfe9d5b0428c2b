// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A benchmark's figure is a ratio against a floor measured in the same run (one read(2) of the
// same bytes, or the same work done another way), so that a busy or slow machine moves both
// alike. RatioReporter keeps each benchmark's real and processor time in one unit, whichever
// unit each benchmark reports in, the median standing for repetitions, and prints the ratios
// asked for after the table. On a busy machine the real times carry other programs' waits and
// the processor times do not, so both are printed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// The floor of most benchmarks here: the file read by one read(2) into buffer.
inline void readOnce(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
}

struct Ratio {
    std::string name;  // the benchmark measured, with "/ARG" for one of several arguments
    std::string floor; // the benchmark it is divided by
    std::string what;  // the line's words: "due queue / one read(2) of the log"
    std::string goal;  // "under 40"; empty for a figure without a goal
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0; // seconds
        double cpu = 0;
    };

    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const double seconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += '/' + run.run_name.args;
            }
            times_[name] = {run.GetAdjustedRealTime() * seconds,
                            run.GetAdjustedCPUTime() * seconds};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const auto measured = timesOf(ratio.name);
            const auto floor = timesOf(ratio.floor);
            if (!measured || !floor || floor->real <= 0 || floor->cpu <= 0) {
                continue;
            }
            std::cout << ratio.what << ": " << measured->real / floor->real << " in real time, "
                      << measured->cpu / floor->cpu << " in processor time";
            if (!ratio.goal.empty()) {
                std::cout << " (goal: " << ratio.goal << ')';
            }
            std::cout << '\n';
        }
    }

    // The times of a benchmark that has run, for figures other than a plain ratio.
    std::optional<Times> timesOf(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, Times> times_;
};

// Runs the benchmarks the command line asks for and prints the ratios after them.
inline void runWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
