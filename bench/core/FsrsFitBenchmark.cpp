// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting the weights to ten years of a learner's reviews (365,000), against the reference
// optimiser (fsrs-rs through its npm binding, run by scripts/fsrs-reference/run) fitting the
// same items in the same run, both on one core. The learner is simulated: its memory follows
// weights of its own, the schedule the defaults, as the tutor's does before a fit.
#include "review/CardDeck.h"
#include "review/FsrsFit.h"
#include "review/FsrsItems.h"
#include "review/ReviewLog.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <sched.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TEN_YEARS_OF_REVIEWS = 365'000;
constexpr int NEW_PER_DAY = 8;
// Ten years that ended before any run of this benchmark: none of the reviews is in the future.
constexpr std::int64_t START = 1'300'000'000 / SECONDS_PER_DAY * SECONDS_PER_DAY;
constexpr FsrsParameters LEARNER{0.6, 2.4,  4.9,  14.0, 7.0, 0.6, 2.2, 0.02, 1.4, 0.12, 1.1,
                                 1.7, 0.09, 0.35, 1.2,  0.5, 2.2, 0.4, 0.2,  0.1, 0.3};

LearnerCalendar utcDays() {
    return {0, [](std::int64_t) { return std::int64_t{0}; }};
}

struct Simulated {
    std::filesystem::path dictionary;
    std::vector<WordRecord> records;
    std::vector<ReviewEntry> entries;
};

WordRecord pairOf(int n) {
    DictionaryFile fields;
    fields.blankRecord();
    fields.setLesson(n / 300 % 99 + 1);
    fields.setTurkish("KELIME" + std::to_string(n));
    fields.setEnglish("WORD" + std::to_string(n));
    return fields.record();
}

// Each day the cards due, then NEW_PER_DAY new ones, answered as the learner's weights predict
// (a lapse is relearned the same day), until the log holds ten years of reviews.
const Simulated& tenYears() {
    static const Simulated simulated = [] {
        Simulated s;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fit-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        s.dictionary = std::filesystem::path(pattern) / "TENYEARS.DAT";
        std::mt19937_64 random(37);
        const auto chance = [&random] { return static_cast<double>(random() >> 11) * 0x1p-53; };
        struct Card {
            Memory truth;
            Memory scheduled;
            std::int64_t last;
            std::int64_t due;
        };
        std::vector<Card> cards;
        const CardDeck names(std::vector<WordRecord>(MAX_RECORDS, pairOf(0)), CodePage::Cp437,
                             utcDays());
        for (std::int64_t day = 0; s.entries.size() < TEN_YEARS_OF_REVIEWS; ++day) {
            const auto review = [&](std::size_t index, Grade grade, int hour) {
                s.entries.push_back(names.entryFor(static_cast<int>(index),
                                                   START + day * SECONDS_PER_DAY + hour * 3600 +
                                                       static_cast<std::int64_t>(index % 3600),
                                                   grade));
            };
            const auto answer = [&](std::size_t index, Grade grade) {
                Card& card = cards[index];
                const bool first = card.due < 0;
                card.truth = first ? firstMemory(grade, LEARNER)
                                   : nextMemory(card.truth, day - card.last, grade, LEARNER);
                card.scheduled =
                    first ? firstMemory(grade) : nextMemory(card.scheduled, day - card.last, grade);
                review(index, grade, 10);
                if (grade == Grade::Again) {
                    card.truth = nextMemory(card.truth, 0, Grade::Good, LEARNER);
                    card.scheduled = nextMemory(card.scheduled, 0, Grade::Good);
                    review(index, Grade::Good, 11);
                }
                card.last = day;
                card.due = day + intervalDays(card.scheduled.stability, DEFAULT_RETENTION);
            };
            for (std::size_t index = 0; index < cards.size(); ++index) {
                if (cards[index].due <= day) {
                    const double recall =
                        retrievability(static_cast<double>(day - cards[index].last),
                                       cards[index].truth.stability, LEARNER);
                    const double draw = chance();
                    answer(index, chance() >= recall ? Grade::Again
                                  : draw < 0.15      ? Grade::Hard
                                  : draw < 0.90      ? Grade::Good
                                                     : Grade::Easy);
                }
            }
            for (int n = 0; n < NEW_PER_DAY && cards.size() < 2u * MAX_RECORDS; ++n) {
                cards.push_back({{}, {}, day, -1});
                const double draw = chance();
                answer(cards.size() - 1, draw < 0.3    ? Grade::Again
                                         : draw < 0.45 ? Grade::Hard
                                         : draw < 0.9  ? Grade::Good
                                                       : Grade::Easy);
            }
        }
        s.entries.resize(TEN_YEARS_OF_REVIEWS);
        for (int n = 1; n <= static_cast<int>((cards.size() + 1) / 2); ++n) {
            s.records.push_back(pairOf(n));
        }
        // The entries named the records of a dictionary of one word: name them anew.
        const CardDeck deck(s.records, CodePage::Cp437, utcDays());
        for (ReviewEntry& entry : s.entries) {
            entry = deck.entryFor(CardDeck::slotOf(entry.record, entry.direction), entry.time,
                                  entry.grade);
        }
        std::FILE* file = std::fopen(s.dictionary.c_str(), "wb");
        std::fwrite(s.records.data(), RECORD_LENGTH, s.records.size(), file);
        std::fclose(file);
        ReviewLog log(s.dictionary.string() + REVIEW_LOG_SUFFIX);
        log.load();
        log.append(s.entries);
        return s;
    }();
    return simulated;
}

FsrsItems tenYearItems() {
    const Simulated& s = tenYears();
    CardDeck deck(s.records, CodePage::Cp437, utcDays());
    return fsrsItems(deck, s.entries, MAX_REVIEW_TIME);
}

// The reference's fit of the same log, by its own clock: the seconds its script prints.
double referenceSeconds(std::string& figures) {
    const std::string command = "TZ=UTC VOCARINP_DAY_STARTS=0 taskset -c 0 '" FSRS_REFERENCE_SCRIPT
                                "' fit '" +
                                tenYears().dictionary.string() + "' '" VOCARINP_PROGRAM "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    if (pipe == nullptr || ::pclose(pipe) != 0) {
        figures = output;
        return 0.0;
    }
    figures = output;
    std::smatch seconds;
    static const std::regex FIT_TIME(R"(reference: .*\(fit ([0-9.]+) s\))");
    return std::regex_search(output, seconds, FIT_TIME) ? std::stod(seconds[1]) : 0.0;
}

void fitTenYears(benchmark::State& state) {
    // One core, as the reference is given.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    ::sched_setaffinity(0, sizeof one, &one);
    const FsrsItems items = tenYearItems();
    FsrsFit fit{};
    double tutor = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fit = fitParameters(items);
        benchmark::DoNotOptimize(fit);
        tutor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["items"] = static_cast<double>(items.items.size());
    state.counters["logLoss"] = evaluateParameters(items, fit.parameters).logLoss;
    std::string figures;
    const double reference = referenceSeconds(figures);
    std::fprintf(stderr, "%s", figures.c_str());
    if (reference <= 0.0) {
        state.SkipWithError("the reference could not be run: see its output above");
        return;
    }
    state.counters["referenceSeconds"] = reference;
    state.counters["vsReference"] = tutor / reference; // goal: 1 at most
}
BENCHMARK(fitTenYears)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
