// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memory model that spaces the reviews: FSRS-6, with the published default weights or the
// learner's own, without random fuzz on the intervals, so that the same history always gives
// the same schedule.
#include "review/FsrsParameters.h"

#include <cstdint>

enum class Grade : std::uint8_t { Again = 1, Hard = 2, Good = 3, Easy = 4 };

inline constexpr std::int64_t SECONDS_PER_DAY = 86400;

// The bounds every memory keeps.
inline constexpr double MIN_STABILITY = 0.001;
inline constexpr double MAX_STABILITY = 36500.0;
inline constexpr double MIN_DIFFICULTY = 1.0;
inline constexpr double MAX_DIFFICULTY = 10.0;

// How well a card is remembered: stability in days (the interval after which recall falls to
// 90 %), difficulty from 1 to 10.
struct Memory {
    double stability;
    double difficulty;

    friend bool operator==(const Memory&, const Memory&) = default;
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

// The days, unrounded, until recall of a card of this stability falls to retention.
double exactIntervalDays(double stability, double retention,
                         const FsrsParameters& w = DEFAULT_PARAMETERS);

// The whole days after a review within which its due day may be moved: none for an interval
// under 2.5 days, else a day either side plus 15 % of the interval between 2.5 and 7 days, 10 %
// between 7 and 20 and 5 % beyond (the fuzz window of Anki's scheduler).
struct FuzzWindow {
    std::int64_t first;
    std::int64_t last;
};
FuzzWindow fuzzWindow(double intervalDays);

// Whole days, 1 to 36500, until recall of a card of this stability falls to retention.
int intervalDays(double stability, double retention, const FsrsParameters& w = DEFAULT_PARAMETERS);
