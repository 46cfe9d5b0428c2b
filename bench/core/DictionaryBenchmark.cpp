// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Walk speed, memory and durable write cost of the dictionary file.
#include "HeapCount.h"
#include "Ratios.h"
#include "Scratch.h"
#include "dictionary/DictionaryFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir =
        makeScratch("dictionary-bench", ScratchPlace::TemporaryDirectory);
    return dir;
}

std::string makeDictionary(const std::string& name, int records) {
    const auto path = (scratch() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= records; ++i) {
        DictionaryFile fields;
        fields.setLesson(i % 12 + 1);
        fields.setTurkish("KELIME" + std::to_string(i));
        fields.setEnglish("WORD" + std::to_string(i));
        out.write(reinterpret_cast<const char*>(&fields.record()), RECORD_LENGTH);
    }
    return path;
}

const std::string& fullDictionary() {
    static const std::string path = makeDictionary("FULL.DAT", MAX_RECORDS);
    return path;
}

// The title screen's walk: open, read every record, close.
int walk(const std::string& path) {
    DictionaryFile dictionary(path);
    dictionary.open();
    int lessons = 0;
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        lessons += dictionary.lessonNumber();
    }
    dictionary.close();
    return lessons;
}

void fullWalk(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(walk(fullDictionary()));
    }
    state.SetBytesProcessed(state.iterations() * MAX_RECORDS * RECORD_LENGTH);
}
BENCHMARK(fullWalk)->Unit(benchmark::kMicrosecond);

// The floor a walk is measured against: the same file read once in 64 KB blocks.
void readInBlocks(benchmark::State& state) {
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(fullDictionary().c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;) {
            total += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * MAX_RECORDS * RECORD_LENGTH);
}
BENCHMARK(readInBlocks)->Unit(benchmark::kMicrosecond);

// Peak heap in use from constructing the dictionary to closing it, beside the file's size.
void walkMemory(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const auto path = makeDictionary(records == 1 ? "SMALL.DAT" : "LARGE.DAT", records);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heap::liveBytes;
        heap::peakBytes = heap::liveBytes;
        benchmark::DoNotOptimize(walk(path));
        peak = heap::peakBytes - before;
    }
    state.counters["fileBytes"] = static_cast<double>(records * RECORD_LENGTH);
    state.counters["peakHeapBytes"] = static_cast<double>(peak);
}
BENCHMARK(walkMemory)->Arg(1)->Arg(MAX_RECORDS)->Unit(benchmark::kMicrosecond);

// One record written and synced to the disk, as the adding screen writes each pair.
void durableRecordWrite(benchmark::State& state) {
    const auto path = (scratch() / "DURABLE.DAT").string();
    std::filesystem::remove(path);
    DictionaryFile dictionary(path);
    dictionary.open();
    dictionary.setLesson(1);
    dictionary.setTurkish("KELIME");
    dictionary.setEnglish("WORD");
    std::int32_t n = dictionary.findAppendRecord();
    for (auto _ : state) {
        dictionary.writeAt(n++);
        if (n > 30000) {
            state.PauseTiming();
            dictionary.close();
            std::filesystem::resize_file(path, 0);
            dictionary.open();
            n = dictionary.findAppendRecord();
            state.ResumeTiming();
        }
    }
    dictionary.close();
}
BENCHMARK(durableRecordWrite)->Unit(benchmark::kMicrosecond);

// One step of the lesson editor: the pair read from the file as it is now, changed, and written
// back after the record on disk was checked against what was shown, all durably.
void editorStep(benchmark::State& state) {
    const auto path = makeDictionary("EDITOR.DAT", 1000);
    DictionaryFile dictionary(path);
    dictionary.open();
    std::int32_t r = 1;
    bool flip = false;
    for (auto _ : state) {
        dictionary.readLatest(r);
        const WordRecord shown = dictionary.record();
        dictionary.setEnglish(flip ? "WORD" : "CHANGED");
        if (!dictionary.writeIfUnchanged(r, shown)) {
            state.SkipWithError("the record changed under the benchmark");
            break;
        }
        r = r % 1000 + 1;
        flip = !flip;
    }
    dictionary.close();
}
BENCHMARK(editorStep)->Unit(benchmark::kMicrosecond);

// The same 34 bytes written with pwrite(2) and left in the page cache.
void plainRecordWrite(benchmark::State& state) {
    const auto path = (scratch() / "PLAIN.DAT").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string record(RECORD_LENGTH, 'X');
    off_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pwrite(fd, record.data(), record.size(), offset));
        offset = (offset + RECORD_LENGTH) % (30000 * RECORD_LENGTH);
    }
    ::close(fd);
}
BENCHMARK(plainRecordWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({
        {"fullWalk", "readInBlocks", "full walk / 64 KB read(2)", "under 10"},
        {"editorStep", "durableRecordWrite", "editor step / durable record write", ""},
        {"durableRecordWrite", "plainRecordWrite", "durable / plain record write", ""},
    });
    runWithRatios(argc, argv, reporter);
    std::filesystem::remove_all(scratch());
    return 0;
}
