// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How evenly the words of a list fall: 100,000 words drawn from 1,000 different words of 5 to 12
// letters, one a line and ten a line. Every word should come, and the most frequent at most
// three times as often as the least. Also the cost per word, which the search for a nearby
// word start must not raise much.
#include "engine/WordSource.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ListWords = 1000;
constexpr int Draws = 100'000;

// 1,000 different words of 5 to 12 small letters, the same every run.
std::vector<std::string> MakeWords() {
    std::set<std::string> words;
    unsigned state = 2027;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    while (words.size() < ListWords) {
        std::string word(5 + next() % 8, 'a');
        for (char& c : word) {
            c = static_cast<char>('a' + next() % 26);
        }
        words.insert(word);
    }
    return {words.begin(), words.end()};
}

std::string WriteList(const std::filesystem::path& path, const std::vector<std::string>& words,
                      int perLine) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::fputs(words[i].c_str(), out);
        std::fputc((i + 1) % static_cast<std::size_t>(perLine) == 0 ? '\n' : ' ', out);
    }
    std::fclose(out);
    return path.string();
}

void Spread(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        WordSource source(path);
        if (!source.OpenWordSource()) {
            state.SkipWithError("cannot open the word list");
            return;
        }
        source.StartWordSource(12, 34, 56);
        std::map<std::string, int> counts;
        for (int i = 0; i < Draws; ++i) {
            const char* word = source.NextWord({});
            if (word == nullptr) {
                state.SkipWithError("the search gave up");
                return;
            }
            ++counts[word];
        }
        const auto [least, most] =
            std::minmax_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
        state.counters["words_seen"] = static_cast<double>(counts.size());
        state.counters["least"] = least->second;
        state.counters["most"] = most->second;
        state.counters["most_over_least"] =
            static_cast<double>(most->second) / static_cast<double>(least->second);
        state.counters["ns_per_word"] = benchmark::Counter(
            Draws, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("klavirun-spread-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::string> words = MakeWords();
    const std::string oneALine = WriteList(dir / "ONE.DAT", words, 1);
    const std::string tenALine = WriteList(dir / "TEN.DAT", words, 10);
    benchmark::RegisterBenchmark("WordSpread/OneALine", Spread, oneALine)->Iterations(1);
    benchmark::RegisterBenchmark("WordSpread/TenALine", Spread, tenALine)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
