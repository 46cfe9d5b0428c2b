// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the templated memory model on plain doubles and turns its results into the Memory and day
// counts the callers use. The MemoryModel methods hand grades over as their numbers, 1 to 4, and
// share one prepared model. The free functions of the same formulas build a model at each call, so
// a replay of many reviews should keep one MemoryModel instead. The interval functions invert the
// forgetting curve from the weights alone.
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
    // Chosen so that recall is 90 % when the elapsed days equal the stability: a retention of 0.9
    // gives a scale of 1.
    const double factor = std::exp(std::log(0.9) / decay) - 1.0;
    return (std::pow(retention, 1.0 / decay) - 1.0) / factor;
}

double exactIntervalDays(double stability, double retention, const FsrsParameters& w) {
    return stability * intervalScale(retention, w);
}

int intervalDays(double stability, double retention, const FsrsParameters& w) {
    return wholeDays(exactIntervalDays(stability, retention, w));
}
