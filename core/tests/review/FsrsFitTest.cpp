// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/FsrsFit.h"

#include "ReviewFixture.h"
#include "SimulatedLearner.h"
#include "review/FsrsItems.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

FsrsItems itemsOf(const SimulatedLearner& learner) {
    // The script counts learner days from 04:00 UTC, as the tutor does by default.
    CardDeck deck(learner.records, CodePage::Cp437,
                  LearnerCalendar(4, [](std::int64_t) { return 0; }));
    return fsrsItems(deck, learner.entries, NO_FUTURE);
}

// The reference's figures "in time order" are its evaluation of the items as given; its
// binding's own evaluation first sets the first-review items before the others.
TEST(FsrsFit, buildsTheReferencesItemsAndEvaluatesTheDefaultsAsItDoes) {
    const SimulatedLearner learner = simulatedLearner();
    const FsrsItems items = itemsOf(learner);
    ASSERT_EQ(items.items.size(), learner.reference.at("reference items"));
    const FsrsEvaluation defaults = evaluateParameters(items, DEFAULT_PARAMETERS);
    EXPECT_NEAR(defaults.logLoss, learner.reference.at("defaults log loss in time order"), 1e-6);
    EXPECT_NEAR(defaults.rmseBins, 0.035, 0.001);
}

// The reference fits in single precision and shuffles with another generator: the fits differ
// a little, never by more than this in log loss.
TEST(FsrsFit, fitsTheSimulatedLearnerAsWellAsTheReference) {
    const SimulatedLearner learner = simulatedLearner();
    const FsrsItems items = itemsOf(learner);
    const FsrsFit fit = fitParameters(items);
    ASSERT_EQ(fit.depth, FitDepth::AllWeights);
    const FsrsEvaluation fitted = evaluateParameters(items, fit.parameters);
    EXPECT_LE(fitted.logLoss, learner.reference.at("reference log loss in time order") + 0.002);
    EXPECT_LT(fitted.logLoss, learner.reference.at("defaults log loss in time order"));
    EXPECT_LT(fitted.rmseBins, evaluateParameters(items, DEFAULT_PARAMETERS).rmseBins);
    EXPECT_EQ(clippedParameters(fit.parameters), fit.parameters);
}

TEST(FsrsFit, keepsTheDefaultsOrFitsOnlyTheFirstStabilitiesOnLittleData) {
    const SimulatedLearner learner = simulatedLearner();
    struct Case {
        const char* name;
        std::size_t entries;
        FitDepth depth;
    };
    const Case cases[] = {
        {"no review", 0, FitDepth::Defaults},
        {"first reviews only", 40, FitDepth::Defaults},
        // 48 items, but no first interval taken by enough cards to read a stability from
        {"a first day's cards seen again", 150, FitDepth::Defaults},
        {"a few dozen items", 200, FitDepth::FirstStabilities},
        {"a month", 1500, FitDepth::AllWeights},
    };
    for (const Case& c : cases) {
        // The log's first entries: the first weeks of the learner.
        SimulatedLearner part = learner;
        std::stable_sort(part.entries.begin(), part.entries.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        part.entries.resize(c.entries);
        const FsrsFit fit = fitParameters(itemsOf(part));
        EXPECT_EQ(fit.depth, c.depth) << c.name;
        if (c.depth == FitDepth::Defaults) {
            EXPECT_EQ(fit.parameters, DEFAULT_PARAMETERS) << c.name;
        }
        if (c.depth == FitDepth::FirstStabilities) {
            EXPECT_TRUE(std::equal(fit.parameters.begin() + 4, fit.parameters.end(),
                                   DEFAULT_PARAMETERS.begin() + 4))
                << c.name;
        }
    }
}

TEST(FsrsFit, holdsFiveFoldsInTimeOrderWithDefaultsOnTheSameFolds) {
    const SimulatedLearner learner = simulatedLearner();
    const FsrsItems items = itemsOf(learner);
    const auto folds = evaluateFolds(items);
    ASSERT_TRUE(folds);
    EXPECT_LT(folds->fitted.logLoss, folds->defaults.logLoss);

    FsrsItems few = items;
    few.items.resize(5);
    EXPECT_FALSE(evaluateFolds(few)) << "fewer items than folds and one";
}

} // namespace
