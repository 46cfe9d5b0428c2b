// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A number that carries its derivatives by the 21 weights (forward-mode automatic
// differentiation): the model's formulas run on it unchanged and give the loss's gradient.
#include "review/FsrsParameters.h"

#include <array>
#include <cmath>

namespace fsrs {

struct Dual {
    double value = 0.0;
    std::array<double, PARAMETER_COUNT> slope{};

    Dual() = default;
    Dual(double constant) : value(constant) {} // not explicit: constants mix with weights

    // Weight i itself: its derivative by itself is 1.
    static Dual weight(double value, std::size_t i) {
        Dual w(value);
        w.slope[i] = 1.0;
        return w;
    }
};

// f(x) given f's value and derivative at x: the chain rule once.
inline Dual chained(const Dual& x, double value, double derivative) {
    Dual result(value);
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        result.slope[i] = derivative * x.slope[i];
    }
    return result;
}

inline Dual operator-(const Dual& x) {
    return chained(x, -x.value, -1.0);
}

inline Dual operator+(const Dual& a, const Dual& b) {
    Dual result(a.value + b.value);
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        result.slope[i] = a.slope[i] + b.slope[i];
    }
    return result;
}

inline Dual operator-(const Dual& a, const Dual& b) {
    Dual result(a.value - b.value);
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        result.slope[i] = a.slope[i] - b.slope[i];
    }
    return result;
}

inline Dual operator*(const Dual& a, const Dual& b) {
    Dual result(a.value * b.value);
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        result.slope[i] = a.slope[i] * b.value + a.value * b.slope[i];
    }
    return result;
}

inline Dual operator/(const Dual& a, const Dual& b) {
    const double quotient = a.value / b.value;
    Dual result(quotient);
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        result.slope[i] = (a.slope[i] - quotient * b.slope[i]) / b.value;
    }
    return result;
}

inline Dual exp(const Dual& x) {
    const double value = std::exp(x.value);
    return chained(x, value, value);
}

inline Dual log(const Dual& x) {
    return chained(x, std::log(x.value), 1.0 / x.value);
}

// base > 0, as every power in the model has.
inline Dual pow(const Dual& base, const Dual& exponent) {
    const double value = std::pow(base.value, exponent.value);
    Dual result(value);
    const double byBase = exponent.value * value / base.value;
    const double byExponent = value * std::log(base.value);
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        result.slope[i] = byBase * base.slope[i] + byExponent * exponent.slope[i];
    }
    return result;
}

inline bool operator<(const Dual& a, const Dual& b) {
    return a.value < b.value;
}
inline bool operator>(const Dual& a, const Dual& b) {
    return a.value > b.value;
}

} // namespace fsrs
