// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/FsrsItems.h"

#include <algorithm>
#include <unordered_map>

// Folds the log through the deck in time order and reads each card's elapsed days off its state
// before and after a review. Items hold indices into those histories, so they stay right while the
// vectors grow. The count of later-day reviews walks the same history up to the item's own review.
std::size_t FsrsItems::laterDayReviews(const FsrsItem& item) const {
    const std::vector<FsrsReview>& reviews = cards[item.card];
    return static_cast<std::size_t>(
        std::count_if(reviews.begin(), reviews.begin() + item.review + 1,
                      [](const FsrsReview& review) { return review.elapsedDays > 0; }));
}

FsrsItems fsrsItems(CardDeck& deck, std::span<const ReviewEntry> entries, std::int64_t now) {
    // Folded one at a time in time order, each review's learner day is the one the deck gives.
    std::vector<ReviewEntry> sorted(entries.begin(), entries.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const ReviewEntry& a, const ReviewEntry& b) {
        return a.time != b.time ? a.time < b.time : a.grade < b.grade;
    });
    deck.replay({}, now);
    FsrsItems result;
    std::unordered_map<int, std::uint32_t> cardOfSlot;
    for (const ReviewEntry& entry : sorted) {
        const int slot = deck.cardOf(entry);
        if (slot < 0) {
            continue;
        }
        // A copy: after apply the old lastDay is still needed for the elapsed days.
        const CardState before = deck.state(slot);
        deck.apply(entry, now);
        const CardState& after = deck.state(slot);
        const auto [found, added] =
            cardOfSlot.try_emplace(slot, static_cast<std::uint32_t>(result.cards.size()));
        if (added) {
            result.cards.emplace_back();
        }
        std::vector<FsrsReview>& reviews = result.cards[found->second];
        // Reviews on days 3, 3 and 5 give 0, 0 and 2: all three enter the history, but just the
        // last becomes an item, with review index 2.
        const std::int64_t elapsed = before.reviews == 0 ? 0 : after.lastDay - before.lastDay;
        reviews.push_back({entry.grade, elapsed});
        if (before.reviews > 0 && elapsed > 0) {
            result.items.push_back({found->second, static_cast<std::uint32_t>(reviews.size() - 1)});
        }
    }
    return result;
}
