// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// --merge of two copies of a full dictionary (32767 pairs, every pair in another record in the
// other copy, a hundred of them only there), each with ten years of reviews (365,000), beside
// one read(2) of each of the four files.
#include "Ratios.h"
#include "Scratch.h"
#include "dictionary/DictionaryFile.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"
#include "transfer/DictionaryMerge.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t TEN_YEARS_OF_REVIEWS = 365'000;
constexpr std::int64_t START = 1'700'000'000;

const fs::path& scratch() {
    static const fs::path dir = makeScratch("merge-bench", ScratchPlace::Memory);
    return dir;
}

LearnerCalendar utcDays() {
    return {0, [](std::int64_t) { return std::int64_t{0}; }};
}

std::vector<WordRecord> pairs(int from, int to) {
    std::vector<WordRecord> records;
    DictionaryFile fields;
    for (int i = from; i <= to; ++i) {
        fields.setLesson(i % 99 + 1);
        fields.setTurkish("KELIME" + std::to_string(i));
        fields.setEnglish("WORD" + std::to_string(i));
        records.push_back(fields.record());
    }
    return records;
}

// A dictionary and its log of reviews a day apart on random cards.
void writeCopy(const fs::path& path, const std::vector<WordRecord>& records, unsigned seed) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(records.data()),
               static_cast<std::streamsize>(records.size() * sizeof(WordRecord)));
    const CardDeck deck(records, CodePage::Cp437, utcDays());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> slot(0, deck.slots() - 1);
    std::vector<ReviewEntry> entries;
    for (std::size_t n = 0; n < TEN_YEARS_OF_REVIEWS; ++n) {
        entries.push_back(deck.entryFor(slot(random), START + static_cast<std::int64_t>(n) * 864,
                                        static_cast<Grade>(1 + n % 4)));
    }
    ReviewLog log(ReviewLog::besideDictionary(path.string()));
    log.load();
    log.append(entries);
}

struct Copies {
    fs::path mine = scratch() / "MINE.DAT";
    fs::path theirs = scratch() / "THEIRS.DAT";
};

const Copies& copies() {
    static const Copies made = [] {
        Copies paths;
        std::vector<WordRecord> mine = pairs(1, MAX_RECORDS - 100);
        writeCopy(paths.mine, mine, 1);
        std::vector<WordRecord> theirs = pairs(1, MAX_RECORDS);
        std::reverse(theirs.begin(), theirs.end());
        writeCopy(paths.theirs, theirs, 2);
        return paths;
    }();
    return made;
}

// The floor: the four files, each read by one read(2).
void readFourFiles(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const fs::path& path : {copies().mine, copies().theirs}) {
        files.push_back(path);
        files.emplace_back(ReviewLog::besideDictionary(path.string()));
    }
    std::vector<char> buffer(fs::file_size(files[1]) + fs::file_size(files[3]));
    for (auto _ : state) {
        for (const fs::path& file : files) {
            readOnce(file, buffer);
        }
    }
}
BENCHMARK(readFourFiles)->Unit(benchmark::kMillisecond);

// The first merge: a hundred pairs and every review of the other copy come in.
void mergeCopies(benchmark::State& state) {
    const fs::path target = scratch() / "TARGET.DAT";
    const fs::path targetLog = ReviewLog::besideDictionary(target.string());
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(copies().mine, target, fs::copy_options::overwrite_existing);
        fs::copy_file(ReviewLog::besideDictionary(copies().mine.string()), targetLog,
                      fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        DictionaryFile dictionary(target.string());
        const DictionaryMergeCount count =
            mergeDictionary(dictionary, copies().theirs.string(), CodePage::Cp437, {0, utcDays()});
        added = count.reviewsAdded.value_or(0) + static_cast<std::size_t>(count.pairsAdded);
    }
    state.counters["added"] = static_cast<double>(added);
}
BENCHMARK(mergeCopies)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"mergeCopies", "readFourFiles",
                             "--merge of two copies / one read(2) of the four files", ""}});
    runWithRatios(argc, argv, reporter);
    fs::remove_all(scratch());
    return 0;
}
