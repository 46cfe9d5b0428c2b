// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/FsrsFit.h"

#include "ReviewFixture.h"
#include "review/FsrsItems.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace {

// The simulated learner that scripts/fsrs-reference/run simulate wrote, with the reference's
// figures on its items in the header.
struct SimulatedLearner {
    std::vector<WordRecord> records;
    std::vector<ReviewEntry> entries;
    std::map<std::string, double> reference; // "log loss", "items"...
};

// Times as the script gives them: day 0 starts on 2026-01-05 UTC, a card's reviews of one day
// an hour apart from 10:00, the cards of one hour a second apart in the order of the file.
constexpr std::int64_t HISTORY_START = 1767571200;

SimulatedLearner simulatedLearner() {
    std::ifstream file(FSRS_TEST_DATA "/simulated-learner.history");
    SimulatedLearner learner;
    std::vector<std::vector<std::pair<int, int>>> cards;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("# reference ") || line.starts_with("# defaults ")) {
            const auto colon = line.find(": ");
            learner.reference[line.substr(2, colon - 2)] = std::stod(line.substr(colon + 2));
        } else if (!line.starts_with('#') && !line.empty()) {
            std::istringstream pairs(line);
            cards.emplace_back();
            for (std::string pair; pairs >> pair;) {
                const auto colon = pair.find(':');
                cards.back().emplace_back(std::stoi(pair.substr(0, colon)),
                                          std::stoi(pair.substr(colon + 1)));
            }
        }
    }
    for (std::size_t r = 0; r < (cards.size() + 1) / 2; ++r) {
        learner.records.push_back(pair(1, "T" + std::to_string(r), "E" + std::to_string(r)));
    }
    const CardDeck deck(learner.records, utcMidnights());
    for (std::size_t card = 0; card < cards.size(); ++card) {
        int previousDay = -1;
        int hour = 0;
        for (const auto& [day, grade] : cards[card]) {
            hour = day == previousDay ? hour + 1 : 0;
            previousDay = day;
            const std::int64_t time = HISTORY_START + day * SECONDS_PER_DAY + (10 + hour) * 3600 +
                                      static_cast<std::int64_t>(card);
            learner.entries.push_back(
                deck.entryFor(static_cast<int>(card), time, static_cast<Grade>(grade)));
        }
    }
    return learner;
}

FsrsItems itemsOf(const SimulatedLearner& learner) {
    // The script counts learner days from 04:00 UTC, as the tutor does by default.
    CardDeck deck(learner.records, LearnerCalendar(4, [](std::int64_t) { return 0; }));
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
