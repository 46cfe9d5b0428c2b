// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewSession.h"

// Runs one sitting over a queue of card slots and keeps each answer. An answer is appended to the
// log before the deck takes it, and the slot leaves the queue last, so when the append throws, the
// card is still at the front.
Grade gradeForAnswer(bool right, int wrongAnswersBefore) {
    if (!right) {
        return Grade::Again;
    }
    return wrongAnswersBefore == 0 ? Grade::Good : Grade::Hard;
}

void recordReview(CardDeck& deck, ReviewLog& log, int slot, std::int64_t time, Grade grade) {
    const std::size_t known = log.entries().size();
    const ReviewEntry entry = deck.entryFor(slot, time, grade);
    log.append({&entry, 1});
    const auto& entries = log.entries();
    // Starts at the old count, so that entries other tutors appended meanwhile reach the deck too.
    for (std::size_t i = known; i < entries.size(); ++i) {
        if (!deck.apply(entries[i], time)) {
            deck.replay(entries, time); // a review older than its card's last: fold in time order
            return;
        }
    }
}

ReviewSession::ReviewSession(CardDeck& deck, ReviewLog& log, const std::vector<int>& queue)
    : deck_(deck), log_(log), queue_(queue.begin(), queue.end()) {}

std::optional<int> ReviewSession::current() const {
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.front();
}

void ReviewSession::answer(Grade grade, std::int64_t time) {
    // The queue must not be empty; current() tells.
    const int slot = queue_.front();
    recordReview(deck_, log_, slot, time, grade);
    queue_.pop_front();
    // insert succeeds only at a slot's first answer, so Again and later Good does not count.
    if (reviewed_.insert(slot).second && grade == Grade::Good) {
        ++rightFirstTime_;
    }
    if (grade == Grade::Again) {
        queue_.push_back(slot); // asked again before the sitting ends
    }
}
