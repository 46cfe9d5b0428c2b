// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reviews brought in from elsewhere (a table, another program's history) join the log once.
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <cstddef>
#include <span>

// Appends, in one durable write, those of reviews that the log does not hold yet, by the one
// duplicate rule (dropRepeatedReviews, the reviews one run after the log's): a review is held
// when one of the same time, card (pair and direction, by deck.cardOf) and grade stands in the
// log, whichever record number it names; reviews of no card of the deck are compared whole.
// Running the same import twice adds nothing. Returns how many were appended; throws
// FileError as ReviewLog::append does. deck: the dictionary's cards, having followed the log's
// edits.
std::size_t appendReviewsNotHeld(ReviewLog& log, const CardDeck& deck,
                                 std::span<const ReviewEntry> reviews);
