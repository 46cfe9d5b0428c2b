// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A deck's states from its review log, through the copy of the states saved beside the log:
// where the copy covers the log's first entries, only the entries after them are folded in.
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <cstddef>

enum class SavedCopy {
    ReadOnly, // for a look that must leave no file behind
    ReadAndSave,
};

// A load that folds in more entries than this saves a new copy with ReadAndSave: fewer cost
// less to fold in again than a copy of a full dictionary's states costs to write.
inline constexpr std::size_t ENTRIES_WORTH_SAVING = 4096;

// Sets the deck's states exactly as deck.replay(log.entries()) would, and returns how many
// entries were folded in: those after the copy, or all of them when the copy is missing, not
// whole, of another log or version, or meets an entry older than its card's last review.
std::size_t loadCardStates(CardDeck& deck, const ReviewLog& log, SavedCopy copy);
