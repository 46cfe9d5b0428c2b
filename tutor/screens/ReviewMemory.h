// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the review and progress screens start from: the dictionary's cards and the states its
// review log gives them.
#include "review/CardDeck.h"
#include "review/ReviewLog.h"
#include "screens/Tutor.h"

#include <optional>
#include <string_view>

struct ReviewMemory {
    CardDeck deck;
    ReviewLog log;
};

// Reads the open dictionary and its log, telling the learner once of a log set aside; nullopt,
// after saying why, when the log cannot be read.
std::optional<ReviewMemory> openReviewMemory(Tutor& tutor);

// A message on a screen of its own, in the colours of the score, until a key.
void showReviewMessage(Console& console, std::string_view message);
