// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a fit of the weights learns from: for each review on a later learner day than the
// card's review before it, the card's history before it and whether the learner recalled it.
// Same-day reviews count in the history only, as in the reference optimiser.
#include "review/CardDeck.h"
#include "review/Fsrs.h"
#include "review/ReviewEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct FsrsReview {
    Grade grade;
    std::int64_t elapsedDays; // learner days since the card's review before; 0 for the first
};

// An item predicts review `review` (never the first) of card `card` from the ones before it.
struct FsrsItem {
    std::uint32_t card;
    std::uint32_t review;
};

struct FsrsItems {
    std::vector<std::vector<FsrsReview>> cards; // each card's reviews in time order
    std::vector<FsrsItem> items;                // in the time order of the reviews they predict

    const FsrsReview& predicted(const FsrsItem& item) const {
        return cards[item.card][item.review];
    }
    // The later-day reviews up to and including the item's: the reference's review count.
    std::size_t laterDayReviews(const FsrsItem& item) const;
};

// The items of the log's reviews of the deck's cards, the days counted as the deck counts them.
// The deck is replayed afresh from the entries.
FsrsItems fsrsItems(CardDeck& deck, std::span<const ReviewEntry> entries, std::int64_t now);
