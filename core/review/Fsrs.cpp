// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MAX_INTERVAL_DAYS = 36500;

// Halves away from zero as std::round does, for the positive numbers of days here, inlined:
// it runs at every review replayed.
double rounded(double days) {
    return std::floor(days + 0.5);
}

int value(Grade grade) {
    return static_cast<int>(grade);
}

} // namespace

Memory MemoryModel::first(Grade grade) const {
    const fsrs::MemoryOf<double> memory = model_.first(value(grade));
    return {memory.stability, memory.difficulty};
}

Memory MemoryModel::next(Memory memory, std::int64_t elapsedDays, Grade grade) const {
    const fsrs::MemoryOf<double> after = model_.next(
        {memory.stability, memory.difficulty}, static_cast<double>(elapsedDays), value(grade));
    return {after.stability, after.difficulty};
}

double MemoryModel::recall(double elapsedDays, double stability) const {
    return model_.recall(elapsedDays, stability);
}

double retrievability(double elapsedDays, double stability, const FsrsParameters& w) {
    return MemoryModel(w).recall(elapsedDays, stability);
}

Memory firstMemory(Grade grade, const FsrsParameters& w) {
    return MemoryModel(w).first(grade);
}

Memory nextMemory(Memory memory, std::int64_t elapsedDays, Grade grade, const FsrsParameters& w) {
    return MemoryModel(w).next(memory, elapsedDays, grade);
}

double intervalScale(double retention, const FsrsParameters& w) {
    const double decay = -w[20];
    const double factor = std::exp(std::log(0.9) / decay) - 1.0;
    return (std::pow(retention, 1.0 / decay) - 1.0) / factor;
}

double exactIntervalDays(double stability, double retention, const FsrsParameters& w) {
    return stability * intervalScale(retention, w);
}

int wholeDays(double intervalDays) {
    return static_cast<int>(std::clamp(rounded(intervalDays), 1.0, double{MAX_INTERVAL_DAYS}));
}

FuzzWindow fuzzWindow(double intervalDays) {
    constexpr double MAX_DAYS = MAX_INTERVAL_DAYS;
    const double interval = std::clamp(intervalDays, 1.0, MAX_DAYS);
    if (interval < 2.5) {
        const auto days = static_cast<std::int64_t>(rounded(interval));
        return {days, days};
    }
    struct Range {
        double start;
        double end;
        double share;
    };
    constexpr Range RANGES[] = {{2.5, 7.0, 0.15}, {7.0, 20.0, 0.10}, {20.0, MAX_DAYS, 0.05}};
    double delta = 1.0;
    for (const Range& range : RANGES) {
        delta += range.share * std::max(std::min(interval, range.end) - range.start, 0.0);
    }
    const auto first =
        static_cast<std::int64_t>(std::clamp(rounded(interval - delta), 1.0, MAX_DAYS));
    auto last = static_cast<std::int64_t>(std::clamp(rounded(interval + delta), 1.0, MAX_DAYS));
    if (last == first && last > 2 && last < MAX_INTERVAL_DAYS) {
        ++last;
    }
    return {first, last};
}

int intervalDays(double stability, double retention, const FsrsParameters& w) {
    return wholeDays(exactIntervalDays(stability, retention, w));
}
