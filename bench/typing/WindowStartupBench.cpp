// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up to the first painted frame of the game window, against a minimal Qt window program
// measured the same way in the same run. Goal: ratio at most 1.3, with remembered settings
// (practice of weak keys on) and a results file and a keys file of 10,000 games each present,
// as main() starts the game.
// The parent starts itself as a child for each program, many times by turns, and times from
// the start of the child to the child's report of its first paint. A word file given as the one
// argument is played instead of the generated one: a tutor dictionary, for instance, which
// bench_core_lessons --keep DIR writes with ten years of reviews.
#include "WindowBenchSupport.h"
#include "app/InstallPaths.h"
#include "app/Program.h"
#include "app/RememberedSettings.h"
#include "app/ResultsReport.h"
#include "app/WordFileCheck.h"
#include "engine/KeyStats.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Notes the first paint of any widget.
class PaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

[[noreturn]] void ReportWhenPainted(PaintWatch& watch) {
    while (!watch.Painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // let the paint finish
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    _exit(0);
}

[[noreturn]] void RunChild(const char* words) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    PaintWatch watch;
    app.installEventFilter(&watch);
    const std::unique_ptr<SettingsStore> settings = MakeUserSettings();
    const WordChoice choice =
        ChooseWordFile(words, LoadSettings(*settings).WordList, InstalledWordList());
    WindowHandles handles;
    TimingServices services(handles);
    Program program(handles, services, choice.Path, UserKeeping(settings.get()),
                    choice.NamedByPlayer);
    program.StartUp();
    ReportWhenPainted(watch);
}

// The letters of one game on the word file: 26 letters with a few misses, and 120 pairs.
KeptKeys KeysOfGame(const std::string& when, const std::string& wordList, int game) {
    KeyTally tally;
    for (char32_t letter = U'a'; letter <= U'z'; ++letter) {
        LetterCount* count = tally.Letter(letter);
        count->Right = 20 + game % 7;
        const auto code = static_cast<int>(letter);
        count->Wrong = (code + game) % 3;
        count->Missing = (code + game) % 2;
        for (int second = 0; second < 5; ++second) {
            PairCount* pair =
                tally.Pair(letter, U'a' + static_cast<char32_t>((code * 7 + second) % 26));
            pair->Seen = pair->Timed = 3;
            pair->TotalMs = 3 * (150 + (code * second + game) % 200);
        }
    }
    tally.Confused(U'e', U'r')->Count = 1;
    return KeepTally(tally, when, wordList);
}

// Results and keys files of games over many months, and settings as a player leaves them.
void MakeKeptFiles(const std::filesystem::path& root, int games, const std::string& words) {
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    const std::string path = ResultsFilePath(std::getenv("XDG_DATA_HOME"), nullptr);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path);
    const int periods[] = {1400, 700, 300};
    for (int game = 0; game < games; ++game) {
        char when[32];
        std::snprintf(when, sizeof when, "20%02d-%02d-%02d %02d:%02d:00", 20 + game / 4000,
                      1 + game / 334 % 12, 1 + game % 28, game % 24, game % 60);
        const double correct = 10 + game % 37;
        out << FormatResult(GameResult{.When = when,
                                       .Difficulty = periods[game % 3],
                                       .WordList = "/usr/share/klavirun/KLAVIRUN.DAT",
                                       .Missed = 15,
                                       .Right = game % 90,
                                       .Wpm = correct * 1.2,
                                       .CorrectWpm = correct,
                                       .Accuracy = 90.0 + game % 10,
                                       .StandardWpm = correct * 1.1})
            << "\n";
    }
    out.close();
    std::ofstream keys(KeysFilePath(std::getenv("XDG_DATA_HOME"), nullptr));
    for (int game = 0; game < games; ++game)
        keys << FormatKeys(KeysOfGame("2026-01-01 10:00:00", words, game)) << "\n";
    keys.close();
    const auto store = MakeUserSettings();
    SaveDifficulty(*store, 700);
    SaveSound(*store, 0);
    SavePractiseWeakKeys(*store, 1);
}

// The results are read only when a game ends or the dialog opens, the keys at the first tick
// of practice; this is what that costs.
void TimeReadingResults(const std::string& words) {
    const auto start = BenchClock::now();
    const auto results = ReadResults(ResultsFilePath(std::getenv("XDG_DATA_HOME"), nullptr));
    const auto read = BenchClock::now();
    const ResultsView view = MakeResultsView(results);
    const auto made = BenchClock::now();
    std::printf("results file of %zu games: read %.1f ms, dialog contents made %.1f ms\n",
                results.size(), std::chrono::duration<double, std::milli>(read - start).count(),
                std::chrono::duration<double, std::milli>(made - read).count());
    const auto keysStart = BenchClock::now();
    const auto keys =
        ReadKeys(KeysFilePath(std::getenv("XDG_DATA_HOME"), nullptr), words, KeyStats::GamesRead);
    const auto keysRead = BenchClock::now();
    const KeyStats stats(keys);
    const auto letters = stats.LettersToPractise();
    const auto keysMade = BenchClock::now();
    std::printf(
        "keys file of %zu games: read %.1f ms, weak letters found %.1f ms (%zu)\n", keys.size(),
        std::chrono::duration<double, std::milli>(keysRead - keysStart).count(),
        std::chrono::duration<double, std::milli>(keysMade - keysRead).count(), letters.size());
}

// The minimal window is a program of its own, so that it loads only what a minimal Qt window
// needs, while the game's child loads all the game's libraries.
double TimeChild(const char* program, const char* words) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* args[] = {const_cast<char*>(program), const_cast<char*>("--child"),
                    const_cast<char*>(words), nullptr};
    pid_t pid = 0;
    const auto start = BenchClock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char buffer[32] = {};
    const ssize_t got = spawned == 0 ? read(pipeFds[0], buffer, sizeof buffer - 1) : -1;
    const auto end = BenchClock::now();
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    if (got <= 0 || std::strncmp(buffer, "painted", 7) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        RunChild(argv[2]);

    const bool wordsGiven = argc == 2;
    const auto words = wordsGiven ? std::filesystem::path(argv[1]) : MakeWordFile();
    const auto kept = std::filesystem::temp_directory_path() /
                      ("klavirun-bench-kept-" + std::to_string(getpid()));
    MakeKeptFiles(kept, 10000, AbsolutePath(words.string()));
    TimeReadingResults(AbsolutePath(words.string()));
    constexpr int Runs = 9;
    std::vector<double> game;
    std::vector<double> minimal;
    for (int run = 0; run < Runs; ++run) {
        minimal.push_back(TimeChild(MINIMAL_WINDOW_PROGRAM, words.c_str()));
        game.push_back(TimeChild("/proc/self/exe", words.c_str()));
    }
    if (!wordsGiven)
        std::filesystem::remove(words);
    std::filesystem::remove_all(kept);
    if (std::count(game.begin(), game.end(), -1.0) +
        std::count(minimal.begin(), minimal.end(), -1.0)) {
        std::puts("a child did not report its first paint");
        return 1;
    }
    const double ratio = Median(game) / Median(minimal);
    std::printf("first paint, median of %d: klavirun %.1f ms, minimal Qt window %.1f ms, ratio "
                "%.2f -> %s\n",
                Runs, Median(game), Median(minimal), ratio, ratio <= 1.3 ? "ok" : "MISSED");
    return ratio <= 1.3 ? 0 : 1;
}
