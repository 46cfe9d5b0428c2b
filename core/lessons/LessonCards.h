// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pairs of a game in a meaning mode as cards of the tutor's spaced review: which are due,
// and the review an answer makes.
#include "lessons/LessonPairs.h"
#include "review/CardDeck.h"
#include "review/LogScan.h"
#include "review/ReviewDay.h"
#include "review/ReviewSettings.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class LessonCards {
public:
    // dictionaryBytes: the file the pairs came from, in code page page; log: the review log's
    // content. The mode gives each pair's card: the Turkish word shown or the English.
    // settings and parameters: the learner's settings and weights, which set the due days.
    LessonCards(std::string_view dictionaryBytes, CodePage page, const LogContent& log,
                const LessonPairs& lessons, LessonMode mode, ReviewDay day,
                const ReviewSettings& settings = {},
                const FsrsParameters& parameters = DEFAULT_PARAMETERS);

    // The pairs a game draws first, by the tutor's one rule: the due cards, the longest overdue
    // first, then new cards as far as the day's allowance of new cards still goes.
    std::vector<std::size_t> dueFirst(const ReviewSettings& settings) const;

    // The review to log for an answer to pairs[pair], or nothing when its card was reviewed
    // already this learner day, here or in the tutor: a later appearance is practice. Allocates
    // nothing, so a game's tick may call it.
    std::optional<ReviewEntry> answer(std::size_t pair, Grade grade, std::int64_t now);

private:
    CardDeck deck_;
    std::vector<int> slotOfPair_;
    std::vector<int> pairOfSlot_; // -1 for a card that is no pair of the game
    std::vector<bool> reviewedToday_;
    ReviewDay day_;
};
