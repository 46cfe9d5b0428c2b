// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One sitting of review: the cards to ask in turn, each answer written to the log before the
// next card, and a missed card asked once more before the sitting ends.
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <vector>

// The grade a typed answer earns: right at the first answer Good, right at the second or third
// Hard, revealed Again. Easy is never given: typing speed tells of the keyboard, not the memory.
Grade gradeForAnswer(bool right, int wrongAnswersBefore);

// Writes a review of a card to the log, durably, and brings the deck up to date with it and
// with every review other tutors logged meanwhile. Throws FileError: then nothing is kept.
void recordReview(CardDeck& deck, ReviewLog& log, int slot, std::int64_t time, Grade grade);

class ReviewSession {
public:
    ReviewSession(CardDeck& deck, ReviewLog& log, const std::vector<int>& queue);

    // The card to ask now; nullopt when every card has been answered.
    std::optional<int> current() const;
    // Records the answer to the current card and moves on; a card graded Again comes back at
    // the end of the queue. Throws FileError, leaving the card current and nothing counted.
    void answer(Grade grade, std::int64_t time);

    int left() const { return static_cast<int>(queue_.size()); }
    int cardsReviewed() const { return static_cast<int>(reviewed_.size()); }
    int rightFirstTime() const { return rightFirstTime_; }

private:
    CardDeck& deck_;
    ReviewLog& log_;
    std::deque<int> queue_;
    std::set<int> reviewed_;
    int rightFirstTime_ = 0;
};
