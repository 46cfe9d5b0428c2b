// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/FsrsFit.h"

#include "review/FsrsDual.h"
#include "review/FsrsModel.h"
#include "review/FsrsPretrain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <tuple>
#include <unordered_map>

namespace {

// The reference's training: Adam over shuffled batches of about 512 items for five epochs,
// the learning rate falling from 0.04 along a cosine.
constexpr int EPOCHS = 5;
constexpr std::size_t BATCH_ITEMS = 512;
constexpr double LEARNING_RATE = 0.04;
// Fixed, so that the same items give the same batch order at every fit.
constexpr std::uint64_t SHUFFLE_SEED = 2023;
constexpr std::uint32_t MAX_TRAINED_REVIEWS = 256; // longer histories are left out
// The spread of each weight over many learners' fits: the pull towards the starting weights
// is the stronger the narrower the spread.
constexpr FsrsParameters WEIGHT_SPREAD{6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,
                                       0.12, 0.39, 0.18,  0.33,  0.3,  0.09, 0.16,
                                       0.57, 0.25, 1.03,  0.31,  0.32, 0.14, 0.27};
// Predictions are kept off 0 and 1, where the log loss has no bound.
constexpr double MIN_PREDICTION = 1e-7;
constexpr double MAX_PREDICTION = 1.0 - 1e-7;

// Weights rise with the cube of an item's place, from 0.25 for the first to 1 for the last, so the
// items must come oldest first. Of five items the middle one gets 0.25 + 0.75 * 0.125 = 0.34375.
std::vector<double> recencyWeights(std::size_t count) {
    // At least 1, so that a single item divides 0 by 1, not by 0, and weighs 0.25.
    const double last = std::max(static_cast<double>(count) - 1.0, 1.0);
    std::vector<double> weights(count);
    for (std::size_t i = 0; i < count; ++i) {
        weights[i] = 0.25 + 0.75 * std::pow(static_cast<double>(i) / last, 3.0);
    }
    return weights;
}

// Only Again counts as forgotten; Hard is a success as much as Good and Easy.
double label(const FsrsReview& review) {
    return review.grade == Grade::Again ? 0.0 : 1.0;
}

// The clamp bounds the cost of a certain but wrong prediction at about 16.1, which is -log(1e-7).
double logLossOf(double prediction, double actual) {
    const double p = std::clamp(prediction, MIN_PREDICTION, MAX_PREDICTION);
    return -(actual * std::log(p) + (1.0 - actual) * std::log(1.0 - p));
}

// --- Training ---------------------------------------------------------------------------------

struct WeightedReview {
    // The predicted review's place in its card's history, not among the items.
    std::uint32_t review;
    double weight;
};

// The items of one card go into one batch, so that its history is run through once for all.
struct CardItems {
    std::uint32_t card;
    std::vector<WeightedReview> reviews; // ascending
};

struct Batch {
    std::vector<CardItems> cards;
    // Counts reviews, not cards; it also sets the batch's share of the pull towards the starting
    // weights.
    std::size_t items = 0;
};

// Groups the items by card, orders the cards by the place of their last trained review, and fills
// batches in that order, so that histories of like length come together. weights runs parallel to
// items.
std::vector<Batch> trainingBatches(std::span<const FsrsItem> items,
                                   const std::vector<double>& weights) {
    // Ordered by card number, which together with the stable sort below settles the order of cards
    // that tie.
    std::map<std::uint32_t, CardItems> byCard;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Places count from 0, so the last review that can be trained on is number 255.
        if (items[i].review + 1 > MAX_TRAINED_REVIEWS) {
            continue;
        }
        CardItems& card = byCard[items[i].card];
        card.card = items[i].card;
        card.reviews.push_back({items[i].review, weights[i]});
    }
    std::vector<CardItems> cards;
    for (auto& [card, group] : byCard) {
        // batchGradient only steps forward through a history, so a review out of order would be
        // predicted from a memory already past it.
        std::sort(group.reviews.begin(), group.reviews.end(),
                  [](const auto& a, const auto& b) { return a.review < b.review; });
        cards.push_back(std::move(group));
    }
    std::stable_sort(cards.begin(), cards.end(), [](const CardItems& a, const CardItems& b) {
        return a.reviews.back().review < b.reviews.back().review;
    });
    std::vector<Batch> batches;
    Batch current;
    for (CardItems& card : cards) {
        // A card is never split, so a batch may close short: with 500 items held, a card of 20
        // opens the next one. The check for an empty batch keeps a large first card from pushing
        // out a batch without cards.
        if (!current.cards.empty() && current.items + card.reviews.size() > BATCH_ITEMS) {
            batches.push_back(std::move(current));
            // Resets the item count too, which the move leaves as it was.
            current = {};
        }
        current.items += card.reviews.size();
        current.cards.push_back(std::move(card));
    }
    if (!current.cards.empty()) {
        batches.push_back(std::move(current));
    }
    return batches;
}

// The batch's summed weighted log loss by each weight.
FsrsParameters batchGradient(const FsrsItems& data, const Batch& batch,
                             const FsrsParameters& parameters) {
    fsrs::Weights<fsrs::Dual> w;
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        // A slope of 1 in the weight's own place makes every result below carry its derivatives by
        // all the weights.
        w[i] = fsrs::Dual::weight(parameters[i], i);
    }
    const fsrs::Model<fsrs::Dual> model(w);
    FsrsParameters gradient{};
    for (const CardItems& card : batch.cards) {
        const std::vector<FsrsReview>& reviews = data.cards[card.card];
        fsrs::MemoryOf<fsrs::Dual> memory = model.first(static_cast<int>(reviews.front().grade));
        // memory is the state just before review k. It runs on from item to item: for items at
        // reviews 2 and 4, the first steps over review 1 and the second over reviews 2 and 3.
        std::uint32_t k = 1;
        for (const WeightedReview& item : card.reviews) {
            for (; k < item.review; ++k) {
                memory = model.next(memory, static_cast<double>(reviews[k].elapsedDays),
                                    static_cast<int>(reviews[k].grade));
            }
            const FsrsReview& predicted = reviews[item.review];
            const fsrs::Dual r =
                model.recall(static_cast<double>(predicted.elapsedDays), memory.stability);
            if (r.value <= MIN_PREDICTION || r.value >= MAX_PREDICTION) {
                continue; // the clamp holds it: no slope
            }
            const double y = label(predicted);
            // The derivative of the weighted loss by recall, which the chain rule then carries to
            // each weight. At a recall of 0.8 and weight 1 it is -1.25 for a remembered card and 5
            // for a forgotten one.
            const double byRecall = -item.weight * (y / r.value - (1.0 - y) / (1.0 - r.value));
            for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
                gradient[i] += byRecall * r.slope[i];
            }
        }
    }
    return gradient;
}

// Gradient descent with running means of each weight's gradient and squared gradient. The means
// carry over between steps, so one object has to serve a whole training run.
class Adam {
public:
    void step(FsrsParameters& parameters, const FsrsParameters& gradient, double rate) {
        constexpr double BETA1 = 0.9;
        constexpr double BETA2 = 0.999;
        constexpr double EPSILON = 1e-8;
        // Counted before the bias terms, which would be 0 at step 0 and divide by zero. At step 1
        // they cancel the factors 1 - BETA exactly, so each weight with a gradient moves by about
        // the full rate, whatever the gradient's size.
        ++steps_;
        const double bias1 = 1.0 - std::pow(BETA1, steps_);
        const double bias2 = 1.0 - std::pow(BETA2, steps_);
        for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
            m_[i] = BETA1 * m_[i] + (1.0 - BETA1) * gradient[i];
            v_[i] = BETA2 * v_[i] + (1.0 - BETA2) * gradient[i] * gradient[i];
            parameters[i] -= rate * (m_[i] / bias1) / (std::sqrt(v_[i] / bias2) + EPSILON);
        }
    }

private:
    FsrsParameters m_{};
    FsrsParameters v_{};
    int steps_ = 0;
};

// Fisher-Yates with a generator whose sequence the standard fixes, so that every build
// shuffles alike.
void shuffle(std::vector<std::size_t>& order, std::mt19937_64& random) {
    for (std::size_t i = order.size(); i > 1; --i) {
        // A plain remainder, because the standard leaves the results of std::shuffle and its
        // distributions to each library.
        std::swap(order[i - 1], order[random() % i]);
    }
}

// Returns the weights as they stand after the last epoch. start is both where the training begins
// and what the pull draws back to; progress may be empty.
FsrsParameters trained(const FsrsItems& data, std::span<const FsrsItem> items,
                       const FsrsParameters& start, const FitProgress& progress) {
    const std::vector<Batch> batches = trainingBatches(items, recencyWeights(items.size()));
    const std::size_t total = items.size();
    // The cosine's length follows from the number of items: 1000 items give (1 + 1) * 5 = 10
    // steps.
    const double steps = static_cast<double>((total / BATCH_ITEMS + 1) * EPOCHS);
    FsrsParameters parameters = start;
    Adam adam;
    std::mt19937_64 random(SHUFFLE_SEED);
    std::vector<std::size_t> order(batches.size());
    int step = 0;
    for (int epoch = 1; epoch <= EPOCHS; ++epoch) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Each epoch shuffles from the plain order, while the generator runs on from the epoch
            // before.
            order[i] = i;
        }
        shuffle(order, random);
        for (const std::size_t b : order) {
            // step counts batches across all epochs, so the rate does not start afresh with each
            // one: it is 0.04 at the first batch and 0.02 halfway along the cosine.
            const double rate =
                LEARNING_RATE * (1.0 + std::cos(std::numbers::pi * step++ / steps)) / 2.0;
            FsrsParameters gradient = batchGradient(data, batches[b], parameters);
            // Shares the pull out by batch size, so that an epoch applies it about once in all,
            // however many batches there are.
            const double pull = static_cast<double>(batches[b].items) / static_cast<double>(total);
            for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
                // The slope of the squared distance from start, measured in spreads. A weight 0.12
                // off with a spread of 0.12 is pulled by 0.24 / 0.0144, about 16.7, times the
                // batch's share.
                gradient[i] +=
                    2.0 * (parameters[i] - start[i]) / (WEIGHT_SPREAD[i] * WEIGHT_SPREAD[i]) * pull;
            }
            adam.step(parameters, gradient, rate);
            // Clipped at every step, since the next batch builds its model from these weights.
            parameters = clippedParameters(parameters);
        }
        if (progress) {
            progress(epoch, EPOCHS);
        }
    }
    return parameters;
}

// --- Evaluation -------------------------------------------------------------------------------

// The reference's bins: items alike in interval, in number of later-day reviews and in lapses.
using Bin = std::tuple<long, long, long>;

// Rounds x down to a power of base, then scales it. With base 3.62 and scale 248, intervals from 4
// to 13 days all give 3.62 * 248, rounded to 898. x must be above 0 for the logarithm.
long binOf(double x, double base, double scale) {
    return std::lround(scale * std::pow(base, std::floor(std::log(x) / std::log(base))));
}

Bin binOf(const FsrsItems& data, const FsrsItem& item) {
    const auto& reviews = data.cards[item.card];
    const double interval = static_cast<double>(reviews[item.review].elapsedDays);
    const double length = static_cast<double>(data.laterDayReviews(item)) + 1.0;
    // Looks only at reviews before the predicted one, so the outcome cannot decide its own bin. An
    // Again on the same learner day as the review before it is no lapse here.
    const auto lapses =
        std::count_if(reviews.begin(), reviews.begin() + item.review, [](const FsrsReview& review) {
            return review.grade == Grade::Again && review.elapsedDays > 0;
        });
    // No lapses has no logarithm and gets bin 0; one lapse gives 1.65, rounded to 2, so the two
    // stay apart.
    return {binOf(interval, 3.62, 248.0), binOf(length, 1.89, 1.99),
            lapses == 0 ? 0 : binOf(static_cast<double>(lapses), 1.73, 1.65)};
}

// count averages the bin's error, while weight sets how much the bin tells in the final root mean
// square.
struct BinSums {
    double predicted = 0.0;
    double actual = 0.0;
    double count = 0.0;
    double weight = 0.0;
};

class Scores {
public:
    void add(const FsrsItems& data, const FsrsItem& item, double prediction, double weight) {
        const double actual = label(data.predicted(item));
        loss_ += logLossOf(prediction, actual) * weight;
        weight_ += weight;
        BinSums& bin = bins_[binOf(data, item)];
        bin.predicted += prediction;
        bin.actual += actual;
        bin.count += 1.0;
        bin.weight += weight;
    }

    // Both figures divide by summed weights, so they are NaN until an item has been added.
    FsrsEvaluation evaluation() const {
        double squares = 0.0;
        double weights = 0.0;
        for (const auto& [key, bin] : bins_) {
            // Errors within a bin may cancel: predictions of 0.9 and 0.7 with one card recalled
            // and one forgotten differ by (1.6 - 1) / 2 = 0.3.
            const double difference = (bin.predicted - bin.actual) / bin.count;
            squares += difference * difference * bin.weight;
            weights += bin.weight;
        }
        return {loss_ / weight_, std::sqrt(squares / weights)};
    }

private:
    double loss_ = 0.0;
    double weight_ = 0.0;
    std::map<Bin, BinSums> bins_;
};

// The predicted recall of each item, each card's history run through once.
std::vector<double> predictions(const FsrsItems& data, std::span<const FsrsItem> items,
                                const FsrsParameters& w) {
    const MemoryModel model(w);
    // For each card, the stability just before each review. Keeping the whole run lets items of
    // one card come in any order, mixed with other cards' items.
    std::unordered_map<std::uint32_t, std::vector<double>> stabilityBefore;
    std::vector<double> result;
    result.reserve(items.size());
    for (const FsrsItem& item : items) {
        auto [found, added] = stabilityBefore.try_emplace(item.card);
        if (added) {
            const auto& reviews = data.cards[item.card];
            Memory memory = model.first(reviews.front().grade);
            found->second.resize(reviews.size());
            for (std::size_t k = 1; k < reviews.size(); ++k) {
                // Stored before the review is taken in, so that a prediction never knows the grade
                // it predicts. Entry 0 stays 0, as nothing precedes the first review.
                found->second[k] = memory.stability;
                memory = model.next(memory, reviews[k].elapsedDays, reviews[k].grade);
            }
        }
        result.push_back(model.recall(static_cast<double>(data.predicted(item).elapsedDays),
                                      found->second[item.review]));
    }
    return result;
}

} // namespace

FsrsFit fitParameters(const FsrsItems& data, const FitProgress& progress) {
    return fitParameters(data, data.items, progress);
}

// Goes only as deep as the data allows: default weights, then the first stabilities, then all
// weights. progress is called only in the last case.
FsrsFit fitParameters(const FsrsItems& data, std::span<const FsrsItem> items,
                      const FitProgress& progress) {
    const TrainingData training = trainingData(data, items);
    // Judged by the items trainingData keeps, not by the number passed in.
    if (training.training.size() < MIN_ITEMS_TO_FIT) {
        return {DEFAULT_PARAMETERS, FitDepth::Defaults};
    }
    // The share of training items recalled, which firstStabilities takes along with the first
    // intervals.
    double recalled = 0.0;
    for (const FsrsItem& item : training.training) {
        recalled += label(data.predicted(item));
    }
    const auto first = firstStabilities(data, training.firstIntervals,
                                        recalled / static_cast<double>(training.training.size()));
    if (!first) {
        return {DEFAULT_PARAMETERS, FitDepth::Defaults};
    }
    FsrsParameters start = DEFAULT_PARAMETERS;
    // The first four weights are the stabilities after a first Again, Hard, Good or Easy; the
    // others keep their defaults.
    std::copy(first->stability.begin(), first->stability.end(), start.begin());
    // Equal sizes mean that the items are all first intervals, which leave nothing to fit the
    // later weights to.
    if (training.training.size() == training.firstIntervals.size() ||
        training.training.size() < MIN_ITEMS_TO_TRAIN) {
        return {start, FitDepth::FirstStabilities};
    }
    FsrsParameters parameters = trained(data, training.training, start, progress);
    // The training moved these four like the other weights, so they are smoothed against each
    // other by the counts behind them.
    const std::array<double, 4> smoothed = smoothedStabilities(
        {parameters[0], parameters[1], parameters[2], parameters[3]}, first->counts);
    std::copy(smoothed.begin(), smoothed.end(), parameters.begin());
    return {parameters, FitDepth::AllWeights};
}

FsrsEvaluation evaluateParameters(const FsrsItems& data, const FsrsParameters& parameters) {
    const std::vector<double> predicted = predictions(data, data.items, parameters);
    const std::vector<double> weights = recencyWeights(data.items.size());
    Scores scores;
    for (std::size_t i = 0; i < data.items.size(); ++i) {
        scores.add(data, data.items[i], predicted[i], weights[i]);
    }
    return scores.evaluation();
}

std::optional<FoldEvaluation> evaluateFolds(const FsrsItems& data, const FitProgress& progress) {
    constexpr std::size_t FOLDS = 5;
    const std::span<const FsrsItem> items = data.items;
    // 20 items give segments of 3: the folds start at items 3, 6, 9, 12 and 15, and the last one
    // runs to the end and takes 5.
    const std::size_t segment = items.size() / (FOLDS + 1);
    if (segment == 0) {
        return std::nullopt;
    }
    Scores fitted;
    Scores defaults;
    for (std::size_t fold = 0; fold < FOLDS; ++fold) {
        const std::size_t start = (fold + 1) * segment;
        const std::size_t end = fold + 1 == FOLDS ? items.size() : start + segment;
        // Turns a fold's epochs into one run over all folds: epoch 4 of 5 in the third fold
        // reports 14 of 25. A fold with too few items to train reports nothing, so the count can
        // jump.
        const auto foldProgress = [&progress, fold](int done, int total) {
            if (progress) {
                progress(static_cast<int>(fold) * total + done, static_cast<int>(FOLDS) * total);
            }
        };
        // Fitted only to items before the fold, so the figures show how the weights do on reviews
        // they were not fitted to.
        const FsrsFit fit = fitParameters(data, items.first(start), foldProgress);
        const std::span<const FsrsItem> tested = items.subspan(start, end - start);
        const std::vector<double> byFit = predictions(data, tested, fit.parameters);
        const std::vector<double> byDefaults = predictions(data, tested, DEFAULT_PARAMETERS);
        for (std::size_t i = 0; i < tested.size(); ++i) {
            // Every item weighs the same here, unlike in evaluateParameters.
            fitted.add(data, tested[i], byFit[i], 1.0);
            defaults.add(data, tested[i], byDefaults[i], 1.0);
        }
    }
    // The folds are pooled into one set of sums, so a longer last fold counts for more than the
    // others.
    return FoldEvaluation{fitted.evaluation(), defaults.evaluation()};
}
