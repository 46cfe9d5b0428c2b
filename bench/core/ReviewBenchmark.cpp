// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The due queue of a full dictionary (65534 cards) replayed from a log of a million reviews,
// against one read(2) of that log, and from the ten years of daily study a learner may really
// have (365,000 reviews) against one read(2) of that. The learner's days come from the local time
// zone, as in the program; the same replay on plain UTC days shows what they cost. And what the
// log costs on disk per review. And the million reviews' queue in a copy of the dictionary
// where every pair stands in another record (the order reversed), against the same log in the
// dictionary it was made in.
#include "Ratios.h"
#include "Scratch.h"
#include "review/DueQueue.h"
#include "review/ReviewLog.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t MILLION_REVIEWS = 1'000'000;
constexpr std::size_t TEN_YEARS_OF_REVIEWS = 365'000; // a hundred a day
constexpr std::int64_t START = 1'700'000'000;

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir =
        makeScratch("review-bench", ScratchPlace::TemporaryDirectory);
    return dir;
}

LearnerCalendar plainUtcDays() {
    return {0, [](std::int64_t) { return std::int64_t{0}; }};
}

LearnerCalendar localDays() {
    return LearnerCalendar::local(DEFAULT_DAY_STARTS);
}

const std::vector<WordRecord>& fullDictionary() {
    static const std::vector<WordRecord> records = [] {
        std::vector<WordRecord> all;
        DictionaryFile fields;
        for (int i = 1; i <= MAX_RECORDS; ++i) {
            fields.setLesson(i % 99 + 1);
            fields.setTurkish("KELIME" + std::to_string(i));
            fields.setEnglish("WORD" + std::to_string(i));
            all.push_back(fields.record());
        }
        return all;
    }();
    return records;
}

// The same pairs, each in another record: a copy whose pairs were added in another order.
const std::vector<WordRecord>& movedDictionary() {
    static const std::vector<WordRecord> records(fullDictionary().rbegin(),
                                                 fullDictionary().rend());
    return records;
}

// Every card reviewed again when it falls due, mostly Good, with the log in the order the
// reviews were made.
std::string writeLog(const std::string& name, std::size_t reviews) {
    const auto file = (scratch() / name).string();
    CardDeck deck(fullDictionary(), CodePage::Cp437, plainUtcDays());
    std::mt19937 random(16);
    std::discrete_distribution<int> grade({8, 10, 80, 2});
    std::vector<std::pair<std::int64_t, int>> next; // when, slot
    for (int slot = 0; slot < deck.slots(); ++slot) {
        next.emplace_back(START + slot * 37, slot);
    }
    std::make_heap(next.begin(), next.end(), std::greater<>());
    std::vector<ReviewEntry> entries;
    entries.reserve(reviews);
    while (entries.size() < reviews) {
        std::pop_heap(next.begin(), next.end(), std::greater<>());
        const auto [when, slot] = next.back();
        entries.push_back(deck.entryFor(slot, when, static_cast<Grade>(grade(random) + 1)));
        deck.apply(entries.back(), when);
        // Reviewed on its due day, at a time of day of its own between 06:00 and 22:00.
        next.back().first = deck.dueDay(slot) * SECONDS_PER_DAY + 6 * 3600 + slot % 57600;
        std::push_heap(next.begin(), next.end(), std::greater<>());
    }
    ReviewLog log(file);
    log.load();
    log.append(entries);
    return file;
}

const std::string& millionReviewLog() {
    static const std::string path = writeLog("MILLION.DAT.reviews", MILLION_REVIEWS);
    return path;
}

const std::string& tenYearLog() {
    static const std::string path = writeLog("TENYEARS.DAT.reviews", TEN_YEARS_OF_REVIEWS);
    return path;
}

// Two machines' copies of the million reviews joined with cat: the first holds the first
// 600,000 and ends in a torn entry, the second began as a copy of it and holds the last 500,000
// (100,000 of them the first's too), so the reader must find the second header off the slots
// and count each shared review once.
const std::string& joinedLog() {
    static const std::string path = [] {
        const std::string whole = millionReviewLog();
        std::ifstream in(whole, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::size_t firstEnd = HEADER_SIZE + 600'000 * ENTRY_SIZE;
        const std::string header = bytes.substr(0, HEADER_SIZE);
        const std::string joined = bytes.substr(0, firstEnd) + bytes.substr(firstEnd, 11) + header +
                                   bytes.substr(HEADER_SIZE + 500'000 * ENTRY_SIZE);
        const auto file = (scratch() / "JOINED.DAT.reviews").string();
        std::ofstream(file, std::ios::binary) << joined;
        return file;
    }();
    return path;
}

std::int64_t lastReviewTime(const std::string& logPath) {
    ReviewLog log(logPath);
    log.load();
    return log.entries().back().time;
}

// What a review or the --due line does before its first card: read the log, set every card's
// state from it and order the cards to ask.
void buildQueueFrom(benchmark::State& state, const std::string& logPath,
                    const std::vector<WordRecord>& dictionary = fullDictionary()) {
    const std::int64_t now = lastReviewTime(logPath);
    std::size_t asked = 0;
    int reviewed = 0;
    for (auto _ : state) {
        ReviewLog log(logPath);
        log.load();
        CardDeck deck(dictionary, CodePage::Cp437, localDays());
        deck.replay(log.entries(), now);
        asked = planReview(deck, {}, ReviewSettings{}, deck.calendar().dayOf(now)).queue.size();
        benchmark::DoNotOptimize(asked);
    }
    ReviewLog log(logPath);
    log.load();
    CardDeck deck(dictionary, CodePage::Cp437, localDays());
    deck.replay(log.entries(), now);
    for (int slot = 0; slot < deck.slots(); ++slot) {
        reviewed += deck.state(slot).reviews > 0 ? 1 : 0;
    }
    state.counters["cardsAsked"] = static_cast<double>(asked);
    state.counters["cardsReviewed"] = reviewed; // every card, moved or not
}

void buildQueue(benchmark::State& state) {
    buildQueueFrom(state, millionReviewLog());
}
BENCHMARK(buildQueue)->Unit(benchmark::kMillisecond);

void buildQueueMoved(benchmark::State& state) {
    buildQueueFrom(state, millionReviewLog(), movedDictionary());
}
BENCHMARK(buildQueueMoved)->Unit(benchmark::kMillisecond);

void buildQueueTenYears(benchmark::State& state) {
    buildQueueFrom(state, tenYearLog());
}
BENCHMARK(buildQueueTenYears)->Unit(benchmark::kMillisecond);

// The two halves of buildQueue: reading the log, and replaying the card states from it.
void loadLog(benchmark::State& state) {
    for (auto _ : state) {
        ReviewLog log(millionReviewLog());
        log.load();
        benchmark::DoNotOptimize(log.entries().data());
    }
}
BENCHMARK(loadLog)->Unit(benchmark::kMillisecond);

void loadJoinedLog(benchmark::State& state) {
    std::size_t read = 0;
    for (auto _ : state) {
        ReviewLog log(joinedLog(), LogUse::Consulting);
        log.load();
        read = log.entries().size();
        benchmark::DoNotOptimize(log.entries().data());
    }
    if (read != MILLION_REVIEWS) {
        state.SkipWithError("the joined log was not read whole, each review once");
    }
}
BENCHMARK(loadJoinedLog)->Unit(benchmark::kMillisecond);

void replayOn(benchmark::State& state, const LearnerCalendar& calendar) {
    ReviewLog log(millionReviewLog());
    log.load();
    CardDeck deck(fullDictionary(), CodePage::Cp437, calendar);
    const std::int64_t now = log.entries().back().time;
    for (auto _ : state) {
        deck.replay(log.entries(), now);
        benchmark::DoNotOptimize(deck.state(0));
    }
}

void replayStates(benchmark::State& state) {
    replayOn(state, localDays());
}
BENCHMARK(replayStates)->Unit(benchmark::kMillisecond);

// The same on days of fixed UTC midnights: the difference is the local learner day's cost.
void replayStatesOnUtcDays(benchmark::State& state) {
    replayOn(state, plainUtcDays());
}
BENCHMARK(replayStatesOnUtcDays)->Unit(benchmark::kMillisecond);

// The floor: a log read whole with one read(2) into a new buffer.
void readOnce(benchmark::State& state, const std::string& path, std::size_t reviews) {
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        ::fstat(fd, &status);
        std::vector<char> bytes(static_cast<std::size_t>(status.st_size));
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    const auto size = std::filesystem::file_size(path);
    state.counters["logBytes"] = static_cast<double>(size);
    state.counters["bytesPerReview"] =
        static_cast<double>(size - HEADER_SIZE) / static_cast<double>(reviews);
}

void readLogOnce(benchmark::State& state) {
    readOnce(state, millionReviewLog(), MILLION_REVIEWS);
}
BENCHMARK(readLogOnce)->Unit(benchmark::kMillisecond);

void readJoinedLogOnce(benchmark::State& state) {
    readOnce(state, joinedLog(), MILLION_REVIEWS);
}
BENCHMARK(readJoinedLogOnce)->Unit(benchmark::kMillisecond);

void readTenYearLogOnce(benchmark::State& state) {
    readOnce(state, tenYearLog(), TEN_YEARS_OF_REVIEWS);
}
BENCHMARK(readTenYearLogOnce)->Unit(benchmark::kMillisecond);

// One review appended and synced, as each answer is before the next card is shown.
void durableReview(benchmark::State& state) {
    const auto path = (scratch() / "DURABLE.reviews").string();
    std::filesystem::remove(path);
    ReviewLog log(path);
    log.load();
    CardDeck deck(fullDictionary(), CodePage::Cp437, plainUtcDays());
    std::int64_t time = START;
    for (auto _ : state) {
        const ReviewEntry entry = deck.entryFor(0, ++time, Grade::Good);
        log.append({&entry, 1});
    }
}
BENCHMARK(durableReview)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    millionReviewLog(); // made once, before any timing
    tenYearLog();
    const std::string read = " / one read(2) of that log";
    RatioReporter reporter({
        {"buildQueue", "readLogOnce", "due queue from a million reviews" + read, "under 40"},
        {"buildQueueTenYears", "readTenYearLogOnce", "due queue from ten years' reviews" + read,
         ""},
        {"loadLog", "readLogOnce", "reading a log of a million reviews" + read, ""},
        {"loadJoinedLog", "readJoinedLogOnce", "reading a joined log of a million reviews" + read,
         ""},
        {"buildQueueMoved", "buildQueue",
         "due queue from a million moved reviews / the same reviews unmoved", "at most 1.1"},
    });
    runWithRatios(argc, argv, reporter);
    const auto local = reporter.timesOf("replayStates");
    const auto utc = reporter.timesOf("replayStatesOnUtcDays");
    const auto queue = reporter.timesOf("buildQueue");
    if (local && utc && queue) {
        std::cout << "the local learner day's share of the million-review queue: "
                  << (local->cpu - utc->cpu) / queue->cpu << " of its processor time\n";
    }
    std::cout << "log bytes per review: " << ENTRY_SIZE << " (and a header of " << HEADER_SIZE
              << ")\n";
    std::filesystem::remove_all(scratch());
    return 0;
}
