// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fitting the 21 weights to a learner's reviews as the reference optimiser (fsrs-rs) does,
// and the figures that tell how well a set of weights predicts them.
#include "review/FsrsItems.h"
#include "review/FsrsParameters.h"

#include <functional>
#include <optional>
#include <span>

// Items below which a fit keeps the default weights, and below which it fits only the four
// first stabilities.
inline constexpr std::size_t MIN_ITEMS_TO_FIT = 8;
inline constexpr std::size_t MIN_ITEMS_TO_TRAIN = 64;

enum class FitDepth {
    Defaults,         // too few items: the default weights
    FirstStabilities, // the four first stabilities only
    AllWeights,
};

struct FsrsFit {
    FsrsParameters parameters;
    FitDepth depth;
};

// Told after each epoch of the training, with the epochs done and the epochs in all.
using FitProgress = std::function<void(int done, int total)>;

// Fits the weights to the items (all of data's items unless told).
FsrsFit fitParameters(const FsrsItems& data, const FitProgress& progress = {});
FsrsFit fitParameters(const FsrsItems& data, std::span<const FsrsItem> items,
                      const FitProgress& progress = {});

struct FsrsEvaluation {
    double logLoss;  // the mean binary cross-entropy of the predicted recall
    double rmseBins; // the root mean square of predicted less actual recall over like items
};

// The figures of the weights on every item, later items weighing more, as the reference's
// evaluation computes them.
FsrsEvaluation evaluateParameters(const FsrsItems& data, const FsrsParameters& parameters);

struct FoldEvaluation {
    FsrsEvaluation fitted;   // of weights fitted to the items before each fold
    FsrsEvaluation defaults; // of the default weights on the same folds
};

// Five folds in time order: each sixth of the items after the first is predicted by weights
// fitted to all the items before it. nullopt for fewer than six items.
std::optional<FoldEvaluation> evaluateFolds(const FsrsItems& data,
                                            const FitProgress& progress = {});
