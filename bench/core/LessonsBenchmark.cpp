// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game does when it opens a tutor dictionary for a meaning mode: a full dictionary
// (32,767 pairs) and ten years of reviews (a hundred a day) read, told apart from a text, turned
// into pairs and cards, and its due words ordered; against one read(2) of each of the two files.
// A plain timing program: prints the median of each and their ratio. With --keep DIR it writes
// the dictionary and its log into DIR and leaves them there, for the game's start-up bench.
#include "lessons/DictionaryContent.h"
#include "lessons/LessonCards.h"
#include "lessons/LessonPairs.h"
#include "review/ReviewLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RUNS = 15;
constexpr std::int64_t START = 1'700'000'000;
constexpr std::int64_t DAY = 86'400;
constexpr int DAYS = 3650;
constexpr int REVIEWS_A_DAY = 100;

std::string readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(fd, &status);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (::read(fd, bytes.data(), bytes.size()) != status.st_size) {
        std::abort();
    }
    ::close(fd);
    return bytes;
}

std::string writeDictionary(const std::filesystem::path& dir) {
    std::string bytes;
    DictionaryFile fields;
    for (int i = 1; i <= MAX_RECORDS; ++i) {
        fields.setLesson(i % 99 + 1);
        fields.setTurkish("KELIME" + std::to_string(i));
        fields.setEnglish("WORD" + std::to_string(i));
        bytes.append(reinterpret_cast<const char*>(&fields.record()), RECORD_LENGTH);
    }
    const std::string path = (dir / "VOCARIN.DAT").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void writeTenYearLog(const std::string& dictionaryPath) {
    const std::string bytes = readWhole(dictionaryPath);
    std::vector<WordRecord> records(bytes.size() / RECORD_LENGTH);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(records.data()));
    const CardDeck deck(records, CodePage::Cp437, LearnerCalendar::local(DEFAULT_DAY_STARTS));
    std::mt19937 random(27);
    std::uniform_int_distribution<int> slot(0, deck.slots() - 1);
    std::discrete_distribution<int> grade({8, 10, 80, 2});
    std::vector<ReviewEntry> entries;
    for (int day = 0; day < DAYS; ++day) {
        for (int n = 0; n < REVIEWS_A_DAY; ++n) {
            entries.push_back(deck.entryFor(slot(random), START + day * DAY + n * 60,
                                            static_cast<Grade>(grade(random) + 1)));
        }
    }
    ReviewLog log(ReviewLog::besideDictionary(dictionaryPath));
    log.load();
    log.append(entries);
}

template <typename Work> double medianMilliseconds(Work work) {
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const bool keep = argc == 3 && std::string_view(argv[1]) == "--keep";
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lessons-bench-XXXXXX").string();
    if (!keep && ::mkdtemp(pattern.data()) == nullptr) {
        return 2;
    }
    const std::filesystem::path dir(keep ? argv[2] : pattern);
    const std::string dictionary = writeDictionary(dir);
    writeTenYearLog(dictionary);
    const std::string logPath = ReviewLog::besideDictionary(dictionary);
    const ReviewDay today{START + DAYS * DAY + 20 * 3600,
                          LearnerCalendar::local(DEFAULT_DAY_STARTS)};

    std::size_t dueWords = 0;
    const double load = medianMilliseconds([&] {
        const std::string bytes = readWhole(dictionary);
        if (!isDictionaryContent(bytes)) {
            std::abort();
        }
        const LessonPairs pairs = lessonPairs(bytes, "", LessonMode::TurkishToEnglish);
        ReviewLog log(logPath);
        log.load();
        const LessonCards cards(bytes, CodePage::Cp437, log.content(), pairs,
                                LessonMode::TurkishToEnglish, today);
        dueWords = cards.dueFirst(ReviewSettings{}).size();
    });
    const double reads = medianMilliseconds([&] {
        const std::string bytes = readWhole(dictionary) + readWhole(logPath);
        if (bytes.empty()) {
            std::abort();
        }
    });
    std::printf("dictionary of %d pairs, log of %d reviews, %zu words due first\n", MAX_RECORDS,
                DAYS * REVIEWS_A_DAY, dueWords);
    std::printf("load and due words: %.2f ms\none read(2) of both files: %.2f ms\nratio: %.1fx\n",
                load, reads, load / reads);
    if (!keep) {
        std::filesystem::remove_all(dir);
    }
    return 0;
}
