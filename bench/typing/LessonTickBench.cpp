// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A tick in which a word lands, from a tutor dictionary whose every landing is a review handed to
// the review log's writer, against the same tick from a word list, which keeps nothing; and a
// tick that lands a pair and draws the next, with Learn letters on against off. A plain timing
// program: prints the median time of a tick of each and their ratios.
#include "app/TutorLessons.h"
#include "engine/GameEngine.h"
#include "engine/LearnLetters.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int PAIRS = 32767;
constexpr int TICKS = 20'000;
constexpr int RUNS = 9;

class NoServices : public GameServices {
public:
    void StartGameTimer(int) override {}
    void InvalidateClient() override {}
    void Beep(int, int) override {}
    TimeOfDay GetTimeOfDay() override { return {}; }
    void NoUsableWord() override {}
};

std::string Dictionary(const std::filesystem::path& dir) {
    std::string bytes;
    for (int i = 1; i <= PAIRS; ++i) {
        std::string record = std::to_string(i % 99 + 1);
        record.resize(2, ' ');
        std::string turkish = "KELIME" + std::to_string(i);
        std::string english = "WORD" + std::to_string(i);
        turkish.resize(16, ' ');
        english.resize(16, ' ');
        bytes += record + turkish + english;
    }
    const std::string path = (dir / "VOCARIN.DAT").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Median nanoseconds of one tick that lands a word; each landing shows another pair, so that every
// one is a card's first answer of the day and a review (pairs run out after PAIRS ticks in all).
// drawsNext: the tick also draws the pair that falls next, into a slot of its own.
double TickNanoseconds(LessonDeck* deck, int& nextPair, bool drawsNext = false) {
    GameState game;
    WordSource words("no-word-file-needed");
    NoServices services;
    GameEngine engine(game, words, services);
    engine.ResetGame();
    engine.PlayLessons(deck);
    game.Started = 1;
    game.CharHeight = 10;
    game.ClientHeight = 1000;
    // Else nothing is added: each tick lands the one word placed before it.
    game.MaxOnScreen = drawsNext ? 2 : 0;
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        std::chrono::nanoseconds spent{0};
        for (int tick = 0; tick < TICKS / RUNS; ++tick) {
            game.Slots[1].X = 0; // where the next pair falls
            WordSlot& slot = game.Slots[0];
            slot.Text = {'w', 'o', 'r', 'd'};
            slot.X = 10;
            slot.Y = game.CharHeight;
            slot.Pair = deck != nullptr ? nextPair++ % PAIRS : -1;
            game.OnScreen = 1;
            game.Missed = 0;
            const auto start = std::chrono::steady_clock::now();
            engine.GameTick();
            spent += std::chrono::steady_clock::now() - start;
            if (drawsNext && game.Slots[1].X == 0) {
                std::fprintf(stderr, "no pair drawn\n");
                std::exit(1);
            }
        }
        times.push_back(static_cast<double>(spent.count()) / (TICKS / RUNS));
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tick-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 2;
    }
    const std::filesystem::path dir(pattern);
    int nextPair = 0;
    double withReviews = 0;
    {
        const auto lessons = TutorLessons::Open(Dictionary(dir), {}, std::getenv, [] { return 0; });
        withReviews = TickNanoseconds(lessons.get(), nextPair);
    }
    const double without = TickNanoseconds(nullptr, nextPair);
    std::printf("tick landing a word, a review written: %.0f ns\n"
                "tick landing a word, no review:        %.0f ns\nratio: %.2fx\n",
                withReviews, without, withReviews / without);
    // Learn letters with the letters a first game unlocks: the fewest pairs to draw from.
    double learning = 0;
    double plain = 0;
    for (const bool learn : {true, false}) {
        const auto lessons = TutorLessons::Open(Dictionary(dir), {}, std::getenv,
                                                [n = 0]() mutable { return n++ & 0x7FFF; });
        if (learn)
            lessons->SetLearntLetters(
                LearnLetters::Unlock(lessons->AnswerWords(), KeyStats{}).Unlocked);
        nextPair = 0;
        (learn ? learning : plain) = TickNanoseconds(lessons.get(), nextPair, true);
    }
    std::printf("tick landing a pair and drawing the next, Learn letters on:  %.0f ns\n"
                "tick landing a pair and drawing the next, Learn letters off: %.0f ns\n"
                "ratio: %.2fx\n",
                learning, plain, learning / plain);
    std::filesystem::remove_all(dir);
    return 0;
}
