// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The first step of a fit, as the reference optimiser takes it: the four first stabilities
// read from the cards with one later-day review, after the rare first intervals are set aside.
#include "review/FsrsItems.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// How many first-review items of each first grade (index grade - 1) the first stabilities
// were read from.
using GradeCounts = std::array<int, 4>;

struct TrainingData {
    std::vector<FsrsItem> firstIntervals; // items with one later-day review, outliers left out
    std::vector<FsrsItem> training;       // every item, in time order, less those outliers
};

// Sets aside, for each first grade, the first intervals taken by fewest cards (5 % of them,
// 20 cards at least), those of fewer than six cards, and those longer than 100 days (365 after
// Easy), both from the first-review items and from every item whose first later-day review
// had such an interval.
TrainingData trainingData(const FsrsItems& data, std::span<const FsrsItem> items);

struct FirstStabilities {
    std::array<double, 4> stability;
    GradeCounts counts;
};

// nullopt when no first-review item is left.
std::optional<FirstStabilities> firstStabilities(const FsrsItems& data,
                                                 std::span<const FsrsItem> firstIntervals,
                                                 double averageRecall);

// The stabilities made to grow with the grade (the one read from more cards prevails) and
// those of grades without cards filled in from the others, within the bounds of a fit.
// known[g] is nullopt for a grade of no card.
std::array<double, 4> smoothedStabilities(std::array<std::optional<double>, 4> known,
                                          const GradeCounts& counts);
