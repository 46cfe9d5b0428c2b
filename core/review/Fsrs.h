// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memory model that spaces the reviews: FSRS-6, with the published default weights or the
// learner's own, without random fuzz on the intervals, so that the same history always gives
// the same schedule.
#include "review/FsrsModel.h"
#include "review/FsrsParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

enum class Grade : std::uint8_t { Again = 1, Hard = 2, Good = 3, Easy = 4 };

inline constexpr std::int64_t SECONDS_PER_DAY = 86400;

// How well a card is remembered: stability in days (the interval after which recall falls to
// 90 %), difficulty from 1 to 10.
struct Memory {
    double stability;
    double difficulty;

    friend bool operator==(const Memory&, const Memory&) = default;
};

// The model with one set of weights, for many reviews: what depends on the weights alone is
// worked out once.
class MemoryModel {
public:
    explicit MemoryModel(const FsrsParameters& w = DEFAULT_PARAMETERS) : model_(w) {}

    Memory first(Grade grade) const;
    Memory next(Memory memory, std::int64_t elapsedDays, Grade grade) const;
    double recall(double elapsedDays, double stability) const;
    const FsrsParameters& parameters() const { return model_.weights(); }

private:
    fsrs::Model<double> model_;
};

// The chance of recall elapsedDays after the last review of a card of this stability.
double retrievability(double elapsedDays, double stability,
                      const FsrsParameters& w = DEFAULT_PARAMETERS);

// The memory after the first review of a card.
Memory firstMemory(Grade grade, const FsrsParameters& w = DEFAULT_PARAMETERS);

// The memory after a review elapsedDays learner days (never negative) after the last one; 0
// days is a review on the same learner day.
Memory nextMemory(Memory memory, std::int64_t elapsedDays, Grade grade,
                  const FsrsParameters& w = DEFAULT_PARAMETERS);

// The days, unrounded, until recall of a card of stability 1 falls to retention: intervals
// grow in proportion to stability.
double intervalScale(double retention, const FsrsParameters& w = DEFAULT_PARAMETERS);

// The days, unrounded, until recall of a card of this stability falls to retention.
double exactIntervalDays(double stability, double retention,
                         const FsrsParameters& w = DEFAULT_PARAMETERS);

inline constexpr int MAX_INTERVAL_DAYS = 36500;
// The shortest interval whose due day may move.
inline constexpr double MIN_FUZZED_INTERVAL = 2.5;

// Halves away from zero as std::round does, for the positive numbers of days here; inline, as
// what follows: they run at every review replayed.
inline double roundedDays(double days) {
    return std::floor(days + 0.5);
}

// An unrounded interval as whole days, 1 to 36500.
inline int wholeDays(double intervalDays) {
    return static_cast<int>(std::clamp(roundedDays(intervalDays), 1.0, double{MAX_INTERVAL_DAYS}));
}

// The whole days after a review within which its due day may be moved: none for an interval
// under 2.5 days, else a day either side plus 15 % of the interval between 2.5 and 7 days, 10 %
// between 7 and 20 and 5 % beyond (the fuzz window of Anki's scheduler).
struct FuzzWindow {
    std::int64_t first;
    std::int64_t last;
};
inline FuzzWindow fuzzWindow(double intervalDays) {
    constexpr double MAX_DAYS = MAX_INTERVAL_DAYS;
    const double interval = std::clamp(intervalDays, 1.0, MAX_DAYS);
    if (interval < MIN_FUZZED_INTERVAL) {
        const auto days = static_cast<std::int64_t>(roundedDays(interval));
        return {days, days};
    }
    struct Range {
        double start;
        double end;
        double share;
    };
    constexpr Range RANGES[] = {
        {MIN_FUZZED_INTERVAL, 7.0, 0.15}, {7.0, 20.0, 0.10}, {20.0, MAX_DAYS, 0.05}};
    double delta = 1.0;
    for (const Range& range : RANGES) {
        delta += range.share * std::max(std::min(interval, range.end) - range.start, 0.0);
    }
    const auto first =
        static_cast<std::int64_t>(std::clamp(roundedDays(interval - delta), 1.0, MAX_DAYS));
    auto last = static_cast<std::int64_t>(std::clamp(roundedDays(interval + delta), 1.0, MAX_DAYS));
    if (last == first && last > 2 && last < MAX_INTERVAL_DAYS) {
        ++last;
    }
    return {first, last};
}

// Whole days, 1 to 36500, until recall of a card of this stability falls to retention.
int intervalDays(double stability, double retention, const FsrsParameters& w = DEFAULT_PARAMETERS);
