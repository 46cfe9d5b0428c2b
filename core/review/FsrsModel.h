// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The FSRS-6 formulas over any number type: plain doubles to schedule, numbers that carry
// their derivatives to fit the weights. Weights w and the result share the type Number.
#include "review/Fsrs.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace fsrs {

template <typename Number> using Weights = std::array<Number, 21>;

template <typename Number> struct MemoryOf {
    Number stability;
    Number difficulty;
};

// Gradients pass through a clamp whose bound is not reached, as in the reference's training.
template <typename Number> Number clamped(const Number& x, double low, double high) {
    if (x < low) {
        return Number(low);
    }
    if (x > high) {
        return Number(high);
    }
    return x;
}

template <typename Number>
Number recall(const Weights<Number>& w, double elapsedDays, const Number& stability) {
    using std::exp;
    using std::log;
    using std::pow;
    const Number decay = -w[20];
    // Chosen so that recall is exactly 90 % when elapsed time equals the stability.
    const Number factor = exp(log(0.9) / decay) - 1.0;
    return pow(factor * (elapsedDays / stability) + 1.0, decay);
}

template <typename Number> Number initialDifficulty(const Weights<Number>& w, int grade) {
    using std::exp;
    return w[4] - exp(w[5] * static_cast<double>(grade - 1)) + 1.0;
}

template <typename Number> MemoryOf<Number> firstMemory(const Weights<Number>& w, int grade) {
    return {clamped(w[static_cast<std::size_t>(grade - 1)], MIN_STABILITY, MAX_STABILITY),
            clamped(initialDifficulty(w, grade), MIN_DIFFICULTY, MAX_DIFFICULTY)};
}

// The memory after a review elapsedDays learner days after the last one (0: the same day).
template <typename Number>
MemoryOf<Number> nextMemory(const Weights<Number>& w, const MemoryOf<Number>& memory,
                            double elapsedDays, int grade) {
    using std::exp;
    using std::pow;
    const Number s = clamped(memory.stability, MIN_STABILITY, MAX_STABILITY);
    const Number d = clamped(memory.difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY);
    Number next;
    if (elapsedDays <= 0) {
        const Number factor =
            exp(w[17] * (static_cast<double>(grade - 3) + w[18])) * pow(s, -w[19]);
        // A recalled card never gets weaker on its own day.
        next = grade >= 2 && factor < 1.0 ? s : s * factor;
    } else {
        const Number r = recall(w, elapsedDays, s);
        if (grade == 1) {
            const Number relearned =
                w[11] * pow(d, -w[12]) * (pow(s + 1.0, w[13]) - 1.0) * exp((1.0 - r) * w[14]);
            const Number floor = s / exp(w[17] * w[18]);
            next = floor < relearned ? floor : relearned;
        } else {
            Number increase =
                exp(w[8]) * (11.0 - d) * pow(s, -w[9]) * (exp((1.0 - r) * w[10]) - 1.0);
            if (grade == 2) {
                increase = increase * w[15];
            } else if (grade == 4) {
                increase = increase * w[16];
            }
            next = s * (increase + 1.0);
        }
    }
    // Moves towards 10 after Again and Hard, towards 1 after Easy, the less the nearer it
    // already is, and reverts a little to the difficulty of an Easy first answer (unclamped).
    const Number moved = d + (-w[6] * static_cast<double>(grade - 3)) * (10.0 - d) / 9.0;
    const Number reverted = w[7] * initialDifficulty(w, 4) + (1.0 - w[7]) * moved;
    return {clamped(next, MIN_STABILITY, MAX_STABILITY),
            clamped(reverted, MIN_DIFFICULTY, MAX_DIFFICULTY)};
}

} // namespace fsrs
