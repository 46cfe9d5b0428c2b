// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review load of a learner who reviews Monday to Friday for half a year, 20 new cards a
// day, with the tutor's own scheduler: each weekday's review asks what planReview gives, and
// each answer is drawn at the card's predicted recall from a fixed seed. The figures: the
// busiest weekday's reviews against the mean weekday's with no rest days given, so that the
// schedule learns them from the reviews (goal 1.3 at most), and with rest days Saturday and
// Sunday given, Mondays against the other weekdays (goal 1.2 at most).
#include "review/DueQueue.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int PAIRS = 2000;
constexpr int DAYS = 182;

std::vector<WordRecord> dictionary() {
    std::vector<WordRecord> records;
    DictionaryFile fields;
    for (int n = 0; n < PAIRS; ++n) {
        fields.blankRecord();
        fields.setLesson(n / 50 + 1);
        fields.setTurkish("KELIME" + std::to_string(n));
        fields.setEnglish("WORD" + std::to_string(n));
        records.push_back(fields.record());
    }
    return records;
}

// The reviews asked on each day of the half year, which starts on a Monday.
std::vector<int> halfYearOfReviews(std::optional<RestDays> restDays) {
    const ReviewSettings settings{.dayStarts = 0, .restDays = restDays};
    CardDeck deck(dictionary(), CodePage::Cp437, {0, [](std::int64_t) { return std::int64_t{0}; }},
                  settings);
    std::int64_t monday = 20'000;
    while (weekdayOf(monday) != 0) {
        ++monday;
    }
    std::mt19937_64 random(37);
    const auto chance = [&random] { return static_cast<double>(random() >> 11) * 0x1p-53; };
    std::vector<int> asked(DAYS);
    for (int d = 0; d < DAYS; ++d) {
        const std::int64_t day = monday + d;
        if (weekdayOf(day) >= 5) {
            continue; // the learner does not review at the weekend
        }
        const ReviewPlan plan = planReview(deck, {}, settings, day);
        std::int64_t time = day * SECONDS_PER_DAY + 10 * 3600;
        for (const int slot : plan.queue) {
            const CardState& card = deck.state(slot);
            const double recall = card.reviews == 0
                                      ? 0.7
                                      : retrievability(static_cast<double>(day - card.lastDay),
                                                       card.memory.stability, deck.parameters());
            const double draw = chance();
            const Grade grade = chance() >= recall ? Grade::Again
                                : draw < 0.15      ? Grade::Hard
                                : draw < 0.90      ? Grade::Good
                                                   : Grade::Easy;
            deck.apply(deck.entryFor(slot, time, grade), time);
            ++time;
        }
        asked[static_cast<std::size_t>(d)] = static_cast<int>(plan.queue.size());
    }
    return asked;
}

void halfYear(benchmark::State& state) {
    const std::optional<RestDays> restDays =
        state.range(0) == 0 ? std::nullopt : parseRestDays("sat,sun");
    std::vector<int> asked;
    for (auto _ : state) {
        asked = halfYearOfReviews(restDays);
    }
    std::array<double, 5> byWeekday{};
    for (int d = 0; d < DAYS; ++d) {
        if (d % 7 < 5) {
            byWeekday[static_cast<std::size_t>(d % 7)] += asked[static_cast<std::size_t>(d)];
        }
    }
    const double mean = std::accumulate(byWeekday.begin(), byWeekday.end(), 0.0) / 5.0;
    const double others = std::accumulate(byWeekday.begin() + 1, byWeekday.end(), 0.0) / 4.0;
    state.counters["busiestVsMean"] = *std::max_element(byWeekday.begin(), byWeekday.end()) / mean;
    state.counters["mondaysVsOthers"] = byWeekday[0] / others;
    state.counters["reviews"] = std::accumulate(asked.begin(), asked.end(), 0.0);
}
// 0: no rest days given; 1: Saturday and Sunday.
BENCHMARK(halfYear)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
