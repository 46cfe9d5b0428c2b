// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/Fsrs.h"

#include "review/FsrsModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MAX_INTERVAL_DAYS = 36500;

int value(Grade grade) {
    return static_cast<int>(grade);
}

} // namespace

double retrievability(double elapsedDays, double stability, const FsrsParameters& w) {
    return fsrs::recall(w, elapsedDays, stability);
}

Memory firstMemory(Grade grade, const FsrsParameters& w) {
    const fsrs::MemoryOf<double> memory = fsrs::firstMemory(w, value(grade));
    return {memory.stability, memory.difficulty};
}

Memory nextMemory(Memory memory, std::int64_t elapsedDays, Grade grade, const FsrsParameters& w) {
    const fsrs::MemoryOf<double> next = fsrs::nextMemory(
        w, {memory.stability, memory.difficulty}, static_cast<double>(elapsedDays), value(grade));
    return {next.stability, next.difficulty};
}

double exactIntervalDays(double stability, double retention, const FsrsParameters& w) {
    const double decay = -w[20];
    const double factor = std::exp(std::log(0.9) / decay) - 1.0;
    return stability / factor * (std::pow(retention, 1.0 / decay) - 1.0);
}

FuzzWindow fuzzWindow(double intervalDays) {
    constexpr double MAX_DAYS = MAX_INTERVAL_DAYS;
    const double interval = std::clamp(intervalDays, 1.0, MAX_DAYS);
    if (interval < 2.5) {
        const auto days = static_cast<std::int64_t>(std::round(interval));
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
        static_cast<std::int64_t>(std::clamp(std::round(interval - delta), 1.0, MAX_DAYS));
    auto last = static_cast<std::int64_t>(std::clamp(std::round(interval + delta), 1.0, MAX_DAYS));
    if (last == first && last > 2 && last < MAX_INTERVAL_DAYS) {
        ++last;
    }
    return {first, last};
}

int intervalDays(double stability, double retention, const FsrsParameters& w) {
    const double days = exactIntervalDays(stability, retention, w);
    return static_cast<int>(std::clamp(std::round(days), 1.0, double{MAX_INTERVAL_DAYS}));
}
