// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// NextWord cost per word on a 1 MB and a 256 MB generated word file: the cost and the memory
// must not grow with the file, since every read is a short skip and a line of at most 249 bytes
// through a fixed stream buffer. Prints the ratio of the two medians and the peak resident set.
// Also times how soon NextWord gives up on files without a usable word.
#include "engine/LearnLetters.h"
#include "engine/WordSource.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Text of the kind players load: lines of about lineWidth characters (one word per line with
// 0), mostly 5-12 letter words, some short words and some punctuation, written in 64 KB pieces
// so generating costs no memory.
void WriteText(const std::string& path, long long bytes, int lineWidth = 70) {
    static const std::array<const char*, 24> Words = {
        "keyboard", "falling",  "window",    "practice", "letters", "the",
        "and",      "of",       "accuracy",  "rhythm",   "monitor", "printer",
        "typist",   "fingers,", "quickly.",  "harbour",  "weather", "mountain",
        "library",  "garden;",  "orchestra", "a",        "word",    "patience"};
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::string chunk;
    unsigned state = 12345;
    long long written = 0;
    int column = 0;
    while (written < bytes) {
        chunk.clear();
        while (chunk.size() < 65536) {
            state = state * 1103515245u + 12345u;
            const char* word = Words[(state >> 16) % Words.size()];
            chunk += word;
            column += static_cast<int>(std::char_traits<char>::length(word)) + 1;
            if (column > lineWidth) {
                chunk += '\n';
                column = 0;
            } else {
                chunk += ' ';
            }
        }
        std::size_t n = static_cast<std::size_t>(
            std::min(bytes - written, static_cast<long long>(chunk.size())));
        std::fwrite(chunk.data(), 1, n, out);
        written += static_cast<long long>(n);
    }
    std::fclose(out);
}

// learn: Learn letters on, with the letters a first game unlocks, so that most words are
// passed over: the dearest a tick's new word gets.
void NextWordPerWord(benchmark::State& state, const std::string& path, bool learn) {
    WordSource source(path);
    if (!source.OpenWordSource()) {
        state.SkipWithError("cannot open the word file");
        return;
    }
    source.StartWordSource(12, 34, 56);
    if (learn) {
        source.SetLearntLetters(LearnLetters::Unlock(source.SampleWords(), KeyStats{}).Unlocked);
    }
    std::array<WordSlot, SlotCount> slots{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.NextWord(slots));
    }
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}

struct Median {
    double RealNs = 0;
    double CpuNs = 0;
};

// Keeps the console output and remembers each benchmark's median.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                Medians[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                       run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Median> Medians;
};

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("klavirun-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string small = (dir / "1MB.DAT").string();
    const std::string large = (dir / "256MB.DAT").string();
    WriteText(small, 1LL << 20);
    WriteText(large, 256LL << 20);
    const std::string wordPerLine = (dir / "1MBWORDPERLINE.DAT").string();
    WriteText(wordPerLine, 1LL << 20, 0);
    const std::string empty = (dir / "EMPTY.DAT").string();
    const std::string solid = (dir / "NOSPACE.DAT").string();
    std::fclose(std::fopen(empty.c_str(), "wb"));
    std::FILE* out = std::fopen(solid.c_str(), "wb");
    for (int i = 0; i < (1 << 20); ++i) {
        std::fputc('w', out);
    }
    std::fclose(out);

    benchmark::RegisterBenchmark("NextWord/1MB", NextWordPerWord, small, false)->Repetitions(9);
    benchmark::RegisterBenchmark("NextWord/256MB", NextWordPerWord, large, false)->Repetitions(9);
    benchmark::RegisterBenchmark("NextWord/1MBLearnLetters", NextWordPerWord, small, true)
        ->Repetitions(9);
    // A word on every line: the search walks from line to line.
    benchmark::RegisterBenchmark("NextWord/1MBOneWordPerLine", NextWordPerWord, wordPerLine, false)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("NextWordGivesUp/empty", NextWordPerWord, empty, false)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("NextWordGivesUp/1MBWithoutSpace", NextWordPerWord, solid, false)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);

    // On a shared machine the CPU time is the steadier of the two figures.
    Median small1 = reporter.Medians["NextWord/1MB"];
    Median large256 = reporter.Medians["NextWord/256MB"];
    if (small1.RealNs > 0 && small1.CpuNs > 0) {
        std::printf("median per word, real: 1MB %.0f ns, 256MB %.0f ns, ratio 256MB/1MB %.3f\n",
                    small1.RealNs, large256.RealNs, large256.RealNs / small1.RealNs);
        std::printf("median per word, CPU:  1MB %.0f ns, 256MB %.0f ns, ratio 256MB/1MB %.3f\n",
                    small1.CpuNs, large256.CpuNs, large256.CpuNs / small1.CpuNs);
    }
    const Median learn = reporter.Medians["NextWord/1MBLearnLetters"];
    if (small1.CpuNs > 0 && learn.CpuNs > 0) {
        std::printf("median per word, CPU, Learn letters on: %.0f ns, %.2fx the word without\n",
                    learn.CpuNs, learn.CpuNs / small1.CpuNs);
    }
    std::printf("peak resident set: %ld KB\n", PeakRssKb());
    return 0;
}
