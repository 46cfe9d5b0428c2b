// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The FSRS-6 formulas over any number type: plain doubles to schedule, numbers that carry
// their derivatives to fit the weights. A model takes its weights once and works out what
// depends on them alone, so that each review costs only its own arithmetic.
#include "review/FsrsParameters.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace fsrs {

template <typename Number> using Weights = std::array<Number, PARAMETER_COUNT>;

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

template <typename Number> class Model {
public:
    explicit Model(const Weights<Number>& w)
        : w_(w), decay_(-w[20]), factor_(curveFactor(decay_)), successScale_(exp_(w[8])),
          lapseDivisor_(exp_(w[17] * w[18])), easyFirstDifficulty_(initialDifficulty(4)) {}

    Number recall(double elapsedDays, const Number& stability) const {
        using std::pow;
        return pow(factor_ * (elapsedDays / stability) + 1.0, decay_);
    }

    MemoryOf<Number> first(int grade) const {
        return {clamped(w_[static_cast<std::size_t>(grade - 1)], MIN_STABILITY, MAX_STABILITY),
                clamped(initialDifficulty(grade), MIN_DIFFICULTY, MAX_DIFFICULTY)};
    }

    // The memory after a review elapsedDays learner days after the last one (0: the same day).
    MemoryOf<Number> next(const MemoryOf<Number>& memory, double elapsedDays, int grade) const {
        using std::pow;
        const Number s = clamped(memory.stability, MIN_STABILITY, MAX_STABILITY);
        const Number d = clamped(memory.difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY);
        Number after;
        if (elapsedDays <= 0) {
            const Number factor =
                exp_(w_[17] * (static_cast<double>(grade - 3) + w_[18])) * pow(s, -w_[19]);
            // A recalled card never gets weaker on its own day.
            after = grade >= 2 && factor < 1.0 ? s : s * factor;
        } else {
            const Number r = recall(elapsedDays, s);
            if (grade == 1) {
                const Number relearned = w_[11] * pow(d, -w_[12]) * (pow(s + 1.0, w_[13]) - 1.0) *
                                         exp_((1.0 - r) * w_[14]);
                const Number floor = s / lapseDivisor_;
                after = floor < relearned ? floor : relearned;
            } else {
                Number increase =
                    successScale_ * (11.0 - d) * pow(s, -w_[9]) * (exp_((1.0 - r) * w_[10]) - 1.0);
                if (grade == 2) {
                    increase = increase * w_[15];
                } else if (grade == 4) {
                    increase = increase * w_[16];
                }
                after = s * (increase + 1.0);
            }
        }
        // Moves towards 10 after Again and Hard, towards 1 after Easy, the less the nearer it
        // already is, and reverts a little to the difficulty of an Easy first answer (unclamped).
        const Number moved = d + (-w_[6] * static_cast<double>(grade - 3)) * (10.0 - d) / 9.0;
        const Number reverted = w_[7] * easyFirstDifficulty_ + (1.0 - w_[7]) * moved;
        return {clamped(after, MIN_STABILITY, MAX_STABILITY),
                clamped(reverted, MIN_DIFFICULTY, MAX_DIFFICULTY)};
    }

    const Weights<Number>& weights() const { return w_; }

private:
    static Number exp_(const Number& x) {
        using std::exp;
        return exp(x);
    }
    // Chosen so that recall is exactly 90 % when elapsed time equals the stability.
    static Number curveFactor(const Number& decay) {
        using std::log;
        return exp_(log(0.9) / decay) - 1.0;
    }
    Number initialDifficulty(int grade) const {
        return w_[4] - exp_(w_[5] * static_cast<double>(grade - 1)) + 1.0;
    }

    Weights<Number> w_;
    Number decay_;
    Number factor_;
    Number successScale_;
    Number lapseDivisor_;
    Number easyFirstDifficulty_;
};

} // namespace fsrs
