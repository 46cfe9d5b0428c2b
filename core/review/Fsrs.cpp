// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/Fsrs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr std::array<double, 21> W{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                   0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                   1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

constexpr int MAX_INTERVAL_DAYS = 36500;

const double DECAY = -W[20];
// Chosen so that recall is exactly 90 % when elapsed time equals the stability.
const double FACTOR = std::pow(0.9, 1.0 / DECAY) - 1.0;

const double SUCCESS_SCALE = std::exp(W[8]);
const double EASY_FIRST_DIFFICULTY = W[4] - std::exp(3 * W[5]) + 1.0; // unclamped
const double LAPSE_CAP_DIVISOR = std::exp(W[17] * W[18]);

int value(Grade grade) {
    return static_cast<int>(grade);
}

double initialDifficulty(Grade grade) {
    return W[4] - std::exp(W[5] * (value(grade) - 1)) + 1.0;
}

double keptDifficulty(double difficulty) {
    return std::clamp(difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY);
}

double keptStability(double stability) {
    return std::clamp(stability, MIN_STABILITY, MAX_STABILITY);
}

// Moves towards 10 after Again and Hard, towards 1 after Easy, the less the nearer it already
// is, and reverts a little to the difficulty of an Easy first answer (unclamped).
double nextDifficulty(double difficulty, Grade grade) {
    const double change = -W[6] * (value(grade) - 3);
    const double moved = difficulty + change * (10.0 - difficulty) / 9.0;
    return keptDifficulty(W[7] * EASY_FIRST_DIFFICULTY + (1.0 - W[7]) * moved);
}

double stabilityAfterSuccess(Memory memory, double recall, Grade grade) {
    const double hardPenalty = grade == Grade::Hard ? W[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? W[16] : 1.0;
    return memory.stability *
           (1.0 + SUCCESS_SCALE * (11.0 - memory.difficulty) * std::pow(memory.stability, -W[9]) *
                      (std::exp(W[10] * (1.0 - recall)) - 1.0) * hardPenalty * easyBonus);
}

double stabilityAfterLapse(Memory memory, double recall) {
    const double relearned = W[11] * std::pow(memory.difficulty, -W[12]) *
                             (std::pow(memory.stability + 1.0, W[13]) - 1.0) *
                             std::exp(W[14] * (1.0 - recall));
    return std::min(relearned, memory.stability / LAPSE_CAP_DIVISOR);
}

double stabilitySameDay(Memory memory, Grade grade) {
    double factor =
        std::exp(W[17] * (value(grade) - 3 + W[18])) * std::pow(memory.stability, -W[19]);
    if (grade != Grade::Again) {
        factor = std::max(factor, 1.0); // a recalled card never gets weaker on its own day
    }
    return memory.stability * factor;
}

} // namespace

double retrievability(double elapsedDays, double stability) {
    return std::pow(1.0 + FACTOR * elapsedDays / stability, DECAY);
}

Memory firstMemory(Grade grade) {
    return {keptStability(W[static_cast<std::size_t>(value(grade) - 1)]),
            keptDifficulty(initialDifficulty(grade))};
}

Memory nextMemory(Memory memory, std::int64_t elapsedDays, Grade grade) {
    double stability;
    if (elapsedDays <= 0) {
        stability = stabilitySameDay(memory, grade);
    } else {
        const double recall = retrievability(static_cast<double>(elapsedDays), memory.stability);
        stability = grade == Grade::Again ? stabilityAfterLapse(memory, recall)
                                          : stabilityAfterSuccess(memory, recall, grade);
    }
    return {keptStability(stability), nextDifficulty(memory.difficulty, grade)};
}

int intervalDays(double stability, double retention) {
    const double days = stability / FACTOR * (std::pow(retention, 1.0 / DECAY) - 1.0);
    return static_cast<int>(std::clamp(std::round(days), 1.0, double{MAX_INTERVAL_DAYS}));
}
