// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/FsrsPretrain.h"

#include "review/Fsrs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

// Prepares the start of a fit: rare or overlong first intervals are set aside, then a first
// stability is read for each first grade that still has cards. trainingData groups first later-day
// items by first grade and interval; the groups it keeps are the input of firstStabilities. That
// searches for the stability of lowest loss and passes the results, with their card counts, to
// smoothedStabilities, which orders them, fills the gaps and clamps. Grades run from 1 to 4 and
// index the arrays as grade - 1.
int firstGrade(const FsrsItems& data, const FsrsItem& item) {
    return static_cast<int>(data.cards[item.card].front().grade);
}

// Reads the whole history, not just the part before the item, so all items of a card get the same
// answer and trainingData drops or keeps them together. 0 means no later-day review.
std::int64_t firstLaterDayInterval(const FsrsItems& data, const FsrsItem& item) {
    for (const FsrsReview& review : data.cards[item.card]) {
        if (review.elapsedDays > 0) {
            return review.elapsedDays;
        }
    }
    return 0;
}

bool recalled(const FsrsReview& review) {
    return review.grade != Grade::Again;
}

// A first grade's intervals, each with how many cards had it and how many recalled.
struct IntervalGroup {
    int cards = 0;
    int recalled = 0;
};

} // namespace

TrainingData trainingData(const FsrsItems& data, std::span<const FsrsItem> items) {
    std::map<int, std::map<std::int64_t, std::vector<FsrsItem>>> groups;
    for (const FsrsItem& item : items) {
        // A count of 1 marks the card's first later-day review, so a card enters one group once
        // and a group's size counts cards.
        if (data.laterDayReviews(item) == 1) {
            groups[firstGrade(data, item)][data.predicted(item).elapsedDays].push_back(item);
        }
    }
    TrainingData result;
    std::set<std::pair<int, std::int64_t>> removed;
    for (auto& [grade, byInterval] : groups) {
        std::vector<std::pair<std::int64_t, std::vector<FsrsItem>*>> order;
        std::size_t total = 0;
        for (auto& [interval, group] : byInterval) {
            order.emplace_back(interval, &group);
            total += group.size();
        }
        // The smallest groups first; among equal sizes the shorter interval first.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.second->size() != b.second->size() ? a.second->size() < b.second->size()
                                                        : a.first < b.first;
        });
        const std::size_t toRemove = std::max<std::size_t>(20, total / 20);
        const std::int64_t longest = grade == 4 ? 365 : 100;
        std::size_t removedCards = 0;
        // With 300 cards toRemove is 20. Groups of 3, 8, 12 and 277 come in that order: the first
        // two are removed, 11 cards in all; 11 + 12 reaches 20, so the group of 12 stays unless
        // its interval is too long, and likewise the last.
        for (const auto& [interval, group] : order) {
            if (removedCards + group->size() >= toRemove) {
                if (group->size() >= 6 && interval <= longest) {
                    result.firstIntervals.insert(result.firstIntervals.end(), group->begin(),
                                                 group->end());
                    continue;
                }
            } else {
                removedCards += group->size();
            }
            removed.emplace(grade, interval);
        }
    }
    for (const FsrsItem& item : items) {
        if (!removed.contains({firstGrade(data, item), firstLaterDayInterval(data, item)})) {
            result.training.push_back(item);
        }
    }
    return result;
}

namespace {

// The log loss of a first stability on one grade's intervals, with its pull towards the
// default stability of that grade.
double firstStabilityLoss(const std::map<std::int64_t, IntervalGroup>& groups, double averageRecall,
                          double stability, double defaultStability) {
    double loss = 0.0;
    // With averageRecall 0.9, four cards all recalled give (4 + 0.9) / 5 = 0.98 and not 1, so a
    // small group cannot claim certain recall.
    for (const auto& [interval, group] : groups) {
        // Each interval's recall is pulled towards the average by one card's worth.
        const double recall =
            (group.recalled + averageRecall) / static_cast<double>(group.cards + 1);
        const double predicted = retrievability(static_cast<double>(interval), stability);
        loss -= (recall * std::log(predicted) + (1.0 - recall) * std::log(1.0 - predicted)) *
                group.cards;
    }
    // The pull is not scaled by the cards: 16 days away from the default cost 1 whether ten cards
    // or a thousand were read, so it matters less as cards add up.
    return loss + std::abs(stability - defaultStability) / 16.0;
}

} // namespace

std::optional<FirstStabilities> firstStabilities(const FsrsItems& data,
                                                 std::span<const FsrsItem> firstIntervals,
                                                 double averageRecall) {
    std::array<std::map<std::int64_t, IntervalGroup>, 4> groups;
    FirstStabilities result{};
    for (const FsrsItem& item : firstIntervals) {
        const int grade = firstGrade(data, item);
        IntervalGroup& group =
            groups[static_cast<std::size_t>(grade - 1)][data.predicted(item).elapsedDays];
        ++group.cards;
        group.recalled += recalled(data.predicted(item)) ? 1 : 0;
        ++result.counts[static_cast<std::size_t>(grade - 1)];
    }
    std::array<std::optional<double>, 4> known;
    for (std::size_t g = 0; g < 4; ++g) {
        if (groups[g].empty()) {
            continue;
        }
        // A ternary search: the loss has one minimum in the bounds.
        double low = MIN_STABILITY;
        double high = MAX_INITIAL_STABILITY;
        // Each step keeps two thirds of the range. The cap on steps ends the search where
        // neighbouring doubles lie further apart than epsilon, as they do near 50, and the range
        // could stop shrinking above it.
        for (int step = 0; step < 1000 && high - low > std::numeric_limits<double>::epsilon();
             ++step) {
            const double third = (high - low) / 3.0;
            const double a = low + third;
            const double b = high - third;
            // A lower loss at a rules out what lies above b; otherwise what lies below a goes. The
            // first step compares about 33.3 and 66.7.
            if (firstStabilityLoss(groups[g], averageRecall, a, DEFAULT_PARAMETERS[g]) <
                firstStabilityLoss(groups[g], averageRecall, b, DEFAULT_PARAMETERS[g])) {
                high = b;
            } else {
                low = a;
            }
        }
        known[g] = (low + high) / 2.0;
    }
    if (std::none_of(known.begin(), known.end(), [](const auto& s) { return s.has_value(); })) {
        return std::nullopt;
    }
    result.stability = smoothedStabilities(known, result.counts);
    return result;
}

std::array<double, 4> smoothedStabilities(std::array<std::optional<double>, 4> known,
                                          const GradeCounts& counts) {
    for (std::size_t g = 0; g < 4; ++g) {
        if (counts[g] == 0) {
            known[g].reset();
        }
    }
    // A lower grade never has the longer first stability.
    constexpr std::array<std::pair<std::size_t, std::size_t>, 6> PAIRS{
        {{0, 1}, {1, 2}, {2, 3}, {0, 2}, {1, 3}, {0, 3}}};
    // A pair with a missing grade is passed over, so the distant pairs are needed too: with index
    // 1 absent, {0, 2} still compares its neighbours. Values 5 and 3 read from 10 and 4 cards
    // become 5 and 5; from equal counts they become 3 and 3.
    for (const auto& [small, big] : PAIRS) {
        if (known[small] && known[big] && *known[small] > *known[big]) {
            if (counts[small] > counts[big]) {
                known[big] = known[small];
            } else {
                known[small] = known[big];
            }
        }
    }
    // The missing ones by the ratios of the average learner's first stabilities.
    constexpr double W1 = 0.41;
    constexpr double W2 = 0.54;
    auto& [s1, s2, s3, s4] = known;
    const auto p = [](double base, double exponent) { return std::pow(base, exponent); };
    const int present = static_cast<int>(
        std::count_if(known.begin(), known.end(), [](const auto& s) { return s.has_value(); }));
    if (present == 1) {
        std::size_t g = 0;
        while (!known[g]) {
            ++g;
        }
        // A lone 4.613 for grade 3 gives a factor of 2, and the four become 0.424, 2.5862, 4.613
        // and 16.5912.
        const double factor = *known[g] / DEFAULT_PARAMETERS[g];
        for (std::size_t i = 0; i < 4; ++i) {
            known[i] = DEFAULT_PARAMETERS[i] * factor;
        }
    } else if (present == 2) {
        if (s3 && s4) {
            s2 = p(*s3, 1.0 / (1.0 - W2)) * p(*s4, 1.0 - 1.0 / (1.0 - W2));
            s1 = p(*s2, 1.0 / W1) * p(*s3, 1.0 - 1.0 / W1);
        } else if (s2 && s4) {
            s3 = p(*s2, 1.0 - W2) * p(*s4, W2);
            s1 = p(*s2, 1.0 / W1) * p(*s3, 1.0 - 1.0 / W1);
        } else if (s2 && s3) {
            s4 = p(*s2, 1.0 - 1.0 / W2) * p(*s3, 1.0 / W2);
            s1 = p(*s2, 1.0 / W1) * p(*s3, 1.0 - 1.0 / W1);
        } else if (s1 && s4) {
            const double share = W1 / (W1 + W2 - W1 * W2);
            const double share2 = W2 / (W1 + W2 - W1 * W2);
            s2 = p(*s1, share) * p(*s4, 1.0 - share);
            s3 = p(*s1, 1.0 - share2) * p(*s4, share2);
        } else if (s1 && s3) {
            s2 = p(*s1, W1) * p(*s3, 1.0 - W1);
            s4 = p(*s2, 1.0 - 1.0 / W2) * p(*s3, 1.0 / W2);
        } else if (s1 && s2) {
            s3 = p(*s1, 1.0 - 1.0 / (1.0 - W1)) * p(*s2, 1.0 / (1.0 - W1));
            s4 = p(*s2, 1.0 - 1.0 / W2) * p(*s3, 1.0 / W2);
        }
    } else if (present == 3) {
        if (!s1) {
            s1 = p(*s2, 1.0 / W1) * p(*s3, 1.0 - 1.0 / W1);
        } else if (!s2) {
            s2 = p(*s1, W1) * p(*s3, 1.0 - W1);
        } else if (!s3) {
            s3 = p(*s2, 1.0 - W2) * p(*s4, W2);
        } else {
            s4 = p(*s2, 1.0 - 1.0 / W2) * p(*s3, 1.0 / W2);
        }
    }
    std::array<double, 4> result{};
    for (std::size_t g = 0; g < 4; ++g) {
        // With no grade known the defaults come through. A filled-in value can land outside the
        // bounds, so the clamp comes last.
        result[g] = std::clamp(known[g].value_or(DEFAULT_PARAMETERS[g]), MIN_STABILITY,
                               MAX_INITIAL_STABILITY);
    }
    return result;
}
