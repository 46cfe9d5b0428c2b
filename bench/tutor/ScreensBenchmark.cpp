// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tutor's screens on a full dictionary of 32767 records: the title screen's rebuild, a
// search (against grep -c over the same file), a drill's load, and the real program's start-up
// to its first complete title screen in a pseudo-terminal, each in both code pages.
#include "PseudoTerminal.h"
#include "Scratch.h"
#include "console/MemoryTerminal.h"
#include "screens/Drill.h"
#include "screens/MainMenu.h"
#include "screens/Search.h"
#include "screens/Tutor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int FULL_RECORDS = 32767;
constexpr const char* SEARCH_TEXT = "WORD3276"; // 9 hits: 3276 and 32760 to 32767

const fs::path& scratch() {
    static const fs::path dir = makeScratch("screens-bench", ScratchPlace::TemporaryDirectory);
    return dir;
}

// 32767 records spread over lessons 1 to 99, so the title screen lists every lesson there can be.
const fs::path& fullDirectory() {
    static const fs::path dir = [] {
        const fs::path path = scratch() / "full";
        fs::create_directories(path);
        std::ofstream out(path / "VOCARIN.DAT", std::ios::binary);
        DictionaryFile fields((path / "unused").string());
        for (int i = 1; i <= FULL_RECORDS; ++i) {
            fields.setLesson(i % 99 + 1);
            fields.setTurkish("KELIME" + std::to_string(i));
            fields.setEnglish("WORD" + std::to_string(i));
            out.write(reinterpret_cast<const char*>(&fields.record()), RECORD_LENGTH);
        }
        return path;
    }();
    return dir;
}

const fs::path& starterDirectory() {
    static const fs::path dir = [] {
        const fs::path path = scratch() / "starter";
        fs::create_directories(path);
        fs::copy_file(STARTER_DICTIONARY, path / "VOCARIN.DAT");
        return path;
    }();
    return dir;
}

// The starter dictionary in Turkish spelling, which lies beside the 437 one.
const fs::path& starter857Directory() {
    static const fs::path dir = [] {
        const fs::path path = scratch() / "starter857";
        fs::create_directories(path);
        fs::copy_file(fs::path(STARTER_DICTIONARY).replace_filename("VOCARIN857.DAT"),
                      path / "VOCARIN.DAT");
        return path;
    }();
    return dir;
}

struct MemoryTutor {
    MemoryTerminal terminal;
    Console console{terminal};
    DictionaryFile dictionary{(fullDirectory() / "VOCARIN.DAT").string()};
    Tutor tutor{console, dictionary};
};

void titleScreenRebuild(benchmark::State& state, CodePage page) {
    MemoryTutor memory;
    memory.console.setCodePage(page);
    for (auto _ : state) {
        buildTitleScreen(memory.tutor);
    }
    benchmark::DoNotOptimize(memory.tutor.listedLessons.data());
}
BENCHMARK_CAPTURE(titleScreenRebuild, cp437, CodePage::Cp437)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleScreenRebuild, cp857, CodePage::Cp857)->Unit(benchmark::kMillisecond);

void searchWholeDictionary(benchmark::State& state) {
    MemoryTutor memory;
    memory.dictionary.open();
    for (auto _ : state) {
        memory.terminal.type(std::string(SEARCH_TEXT) + "\r ");
        searchWords(memory.tutor);
    }
}
BENCHMARK(searchWholeDictionary)->Unit(benchmark::kMillisecond);

// grep -c over the same file, started as a process, as a user would run it.
void grepCountSameFile(benchmark::State& state) {
    const std::string file = (fullDirectory() / "VOCARIN.DAT").string();
    std::string redirect = "/dev/null";
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, redirect.c_str(), O_WRONLY, 0);
        const char* argv[] = {"grep", "-c", "-a", SEARCH_TEXT, file.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "grep", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("grep could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}
BENCHMARK(grepCountSameFile)->Unit(benchmark::kMillisecond);

// Lesson 7's 331 words lie all over the file, so the load reads every record.
void drillLoad(benchmark::State& state) {
    MemoryTutor memory;
    memory.dictionary.open();
    for (auto _ : state) {
        loadDrillWords(memory.tutor, ",7,");
    }
    state.counters["words"] = memory.tutor.wordCount();
}
BENCHMARK(drillLoad)->Unit(benchmark::kMillisecond);

// From starting the program to the moment its title screen stands complete on the terminal,
// with the code page chosen through the environment as a user would set it once.
void startUpToTitleScreen(benchmark::State& state, const fs::path& (*directory)(),
                          const char* codePage) {
    ::setenv("VOCARINP_CODE_PAGE", codePage, 1);
    for (auto _ : state) {
        PseudoTerminal terminal(25, 80);
        const auto start = std::chrono::steady_clock::now();
        terminal.start({VOCARINP_PROGRAM}, directory().string());
        if (!terminal.waitForText("Help   Quit")) {
            state.SkipWithError("no title screen");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ::unsetenv("VOCARINP_CODE_PAGE");
}
// The same wait for a program that only prints the awaited text: what starting any program in
// the pseudo-terminal costs on this machine at this moment, to set the figures above against.
void startUpOfPrintf(benchmark::State& state) {
    for (auto _ : state) {
        PseudoTerminal terminal(25, 80);
        const auto start = std::chrono::steady_clock::now();
        terminal.start({"printf", "Help   Quit"}, scratch().string());
        if (!terminal.waitForText("Help   Quit")) {
            state.SkipWithError("no text");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(startUpOfPrintf)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUpToTitleScreen, starter_cp437, starterDirectory, "437")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUpToTitleScreen, starter_cp857, starter857Directory, "857")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUpToTitleScreen, full_cp437, fullDirectory, "437")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUpToTitleScreen, full_cp857, fullDirectory, "857")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratch());
}
