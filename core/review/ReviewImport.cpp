// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewImport.h"

std::size_t appendReviewsNotHeld(ReviewLog& log, const CardDeck& deck,
                                 std::span<const ReviewEntry> reviews) {
    return log.appendNew(reviews, [&deck](const ReviewEntry& entry) { return deck.cardOf(entry); });
}
