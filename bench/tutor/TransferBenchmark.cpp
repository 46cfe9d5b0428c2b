// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Export and import of a full dictionary (32767 pairs), each beside one read(2) of the same file,
// and their peak heap beside the file's size.
#include "HeapCount.h"
#include "Ratios.h"
#include "Scratch.h"
#include "dictionary/DictionaryFile.h"
#include "transfer/Export.h"
#include "transfer/Import.h"
#include "transfer/TableLayout.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Names with a number, built without "text" + std::string, which GCC 12 warns of at -O3.
std::string numbered(std::string text, int number) {
    return text.append(std::to_string(number));
}

// On a memory file system where there is one: an appended record's sync then costs nothing, so
// the import's own work is measured rather than the disk's.
const fs::path& scratch() {
    static const fs::path dir = makeScratch("transfer-bench", ScratchPlace::Memory);
    return dir;
}

std::string makeDictionary(int records) {
    const auto path = (scratch() / numbered("D", records).append(".DAT")).string();
    if (fs::exists(path)) {
        return path;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= records; ++i) {
        DictionaryFile fields;
        fields.setLesson(i % 99 + 1);
        fields.setTurkish(numbered("K\x80LIME", i)); // one national letter each
        fields.setEnglish(numbered("WORD", i));
        out.write(reinterpret_cast<const char*>(&fields.record()), RECORD_LENGTH);
    }
    return path;
}

std::string exportedTable(int records) {
    const auto path = (scratch() / numbered("T", records).append(".tsv")).string();
    if (!fs::exists(path)) {
        DictionaryFile dictionary(makeDictionary(records));
        std::ofstream out(path, std::ios::binary);
        exportPairs(dictionary, {CodePage::Cp437, TableFormat::Tsv, {}}, out);
    }
    return path;
}

void exportTo(const std::string& dictionaryPath, const fs::path& out) {
    DictionaryFile dictionary(dictionaryPath);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    benchmark::DoNotOptimize(
        exportPairs(dictionary, {CodePage::Cp437, TableFormat::Tsv, {}}, file));
}

ImportSummary importFrom(const std::string& table, const std::string& dictionaryPath) {
    DictionaryFile dictionary(dictionaryPath);
    std::ifstream in(table, std::ios::binary);
    std::ostringstream problems;
    return importPairs(in, TableFormat::Tsv, dictionary, {}, problems);
}

// The floor: the whole dictionary read by one read(2).
void readWhole(benchmark::State& state) {
    const auto path = makeDictionary(MAX_RECORDS);
    std::vector<char> buffer(fs::file_size(path));
    for (auto _ : state) {
        readOnce(path, buffer);
    }
}
BENCHMARK(readWhole)->Unit(benchmark::kMicrosecond);

void exportAll(benchmark::State& state) {
    const auto path = makeDictionary(MAX_RECORDS);
    for (auto _ : state) {
        exportTo(path, scratch() / "out.tsv");
    }
}
BENCHMARK(exportAll)->Unit(benchmark::kMicrosecond);

// The second run of the same import: every pair is checked against the index, none written.
void importAgain(benchmark::State& state) {
    const auto path = makeDictionary(MAX_RECORDS);
    const auto table = exportedTable(MAX_RECORDS);
    for (auto _ : state) {
        if (importFrom(table, path).alreadyPresent != MAX_RECORDS) {
            state.SkipWithError("pairs were not found present");
        }
    }
}
BENCHMARK(importAgain)->Unit(benchmark::kMicrosecond);

// What each import spends to tell the table's delimiter, header lines and settings: one
// look at the first block it reads.
void tellLayout(benchmark::State& state) {
    std::ifstream in(exportedTable(MAX_RECORDS), std::ios::binary);
    std::string start(32 * 1024, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tableLayoutOf(start, TableFormat::Csv, std::nullopt));
    }
}
BENCHMARK(tellLayout)->Unit(benchmark::kMicrosecond);

// Every pair appended, each through the dictionary's locked, synced write.
void importIntoEmpty(benchmark::State& state) {
    const auto table = exportedTable(MAX_RECORDS);
    const auto path = (scratch() / "EMPTY.DAT").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        state.ResumeTiming();
        if (importFrom(table, path).added != MAX_RECORDS) {
            state.SkipWithError("pairs were not added");
        }
    }
}
BENCHMARK(importIntoEmpty)->Unit(benchmark::kMillisecond)->Iterations(3);

// An import of 30,000 new rows into a dictionary of 1,000 pairs: every row read and checked,
// then appended (in one journalled step since imports are all or nothing; run against an
// earlier build, the same benchmark times that build's import).
void importThirtyThousandRows(benchmark::State& state) {
    constexpr int ROWS = 30000;
    const auto table = (scratch() / "ROWS30000.tsv").string();
    if (!fs::exists(table)) {
        std::ofstream out(table, std::ios::binary);
        for (int i = 1; i <= ROWS; ++i) {
            out << i % 99 + 1 << '\t' << numbered("YENI", i) << '\t' << numbered("NEW", i) << '\n';
        }
    }
    const auto start = fs::file_size(makeDictionary(1000));
    const auto path = (scratch() / "INTO1000.DAT").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(makeDictionary(1000), path, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (importFrom(table, path).added != ROWS) {
            state.SkipWithError("rows were not added");
        }
    }
    state.counters["addedBytes"] = static_cast<double>(fs::file_size(path) - start);
}
BENCHMARK(importThirtyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(20);

// Peak heap during an export and during a repeated import, for a small and a full dictionary.
void peakHeap(benchmark::State& state) {
    const int records = static_cast<int>(state.range(1));
    const auto path = makeDictionary(records);
    const auto table = exportedTable(records);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heap::liveBytes;
        heap::peakBytes = heap::liveBytes;
        if (state.range(0) == 0) {
            exportTo(path, scratch() / "memory.tsv");
        } else {
            benchmark::DoNotOptimize(importFrom(table, path));
        }
        peak = heap::peakBytes - before;
    }
    state.SetLabel(state.range(0) == 0 ? "export" : "import again");
    state.counters["fileBytes"] = static_cast<double>(records * RECORD_LENGTH);
    state.counters["peakHeapBytes"] = static_cast<double>(peak);
}
BENCHMARK(peakHeap)
    ->ArgsProduct({{0, 1}, {1000, MAX_RECORDS}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({
        {"exportAll", "readWhole", "exportAll / read(2) once", "20"},
        {"importAgain", "readWhole", "importAgain / read(2) once", "100"},
        {"importIntoEmpty", "readWhole", "importIntoEmpty / read(2) once", ""},
        {"tellLayout", "readWhole", "tellLayout / read(2) once", "none; part of each import"},
    });
    runWithRatios(argc, argv, reporter);
    fs::remove_all(scratch());
    return 0;
}
