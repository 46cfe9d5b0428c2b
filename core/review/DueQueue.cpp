// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/DueQueue.h"

#include "text/Selection.h"

#include <algorithm>
#include <map>

namespace {

// Picks the cards to ask on a learner day and derives the learner's figures from that choice.
// planReviewOfCards builds the queue, due cards before new ones; planReview narrows it to lessons,
// and the next due day, the progress by lesson and the summary take their due counts from it. The
// deck is only read, so each result holds for the deck's state at the call. An empty lesson choice
// takes every lesson.
bool chosen(const LessonChoice& lessons, const CardDeck& deck, int slot) {
    return !lessons || lessons({deck.record(slot).lesson.data(), deck.record(slot).lesson.size()});
}

} // namespace

// The selection is expanded once and the result kept in the returned function, so a card costs
// only the match.
LessonChoice chosenLessons(std::string_view selection) {
    return [wanted = expandSelection(selection)](std::string_view lessonField) {
        return takesLessonField(wanted, lessonField);
    };
}

ReviewPlan planReview(const CardDeck& deck, const LessonChoice& lessons,
                      const ReviewSettings& settings, std::int64_t day) {
    return planReviewOfCards(
        deck, [&](int slot) { return chosen(lessons, deck, slot); }, settings, day);
}

ReviewPlan planReviewOfCards(const CardDeck& deck, const CardChoice& cards,
                             const ReviewSettings& settings, std::int64_t day) {
    // The order of the members is the order of the queue: longest overdue first, then the oldest
    // last review, then the slot. Slots are unique, so no two cards tie and the order is the same
    // at each call.
    struct Due {
        std::int64_t day;
        std::int64_t lastReview;
        int slot;
        auto operator<=>(const Due&) const = default;
    };
    std::vector<Due> due;
    std::vector<int> fresh;
    int startedToday = 0;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (!deck.hasCard(slot)) {
            continue;
        }
        const CardState& state = deck.state(slot);
        if (state.reviews > 0 && state.firstDay == day) {
            ++startedToday; // in any lesson: the allowance is the learner's, not a lesson's
        }
        if (!cards(slot)) {
            continue;
        }
        if (state.reviews == 0) {
            fresh.push_back(slot);
        } else if (const std::int64_t dueDay = deck.dueDay(slot); dueDay <= day) {
            due.push_back({dueDay, state.lastReview, slot});
        }
    }
    std::sort(due.begin(), due.end());

    ReviewPlan plan;
    std::vector<bool> queued(static_cast<std::size_t>(deck.slots()));
    // A pair is asked in one direction a day: the other counts as busy once it is in this queue or
    // was last reviewed on this day.
    const auto otherDirectionBusy = [&](int slot) {
        const int other = CardDeck::otherDirection(slot);
        const CardState& state = deck.state(other);
        return queued[static_cast<std::size_t>(other)] ||
               (state.reviews > 0 && state.lastDay == day);
    };
    const auto take = [&](int slot) {
        plan.queue.push_back(slot);
        queued[static_cast<std::size_t>(slot)] = true;
    };
    for (const Due& card : due) {
        if (otherDirectionBusy(card.slot)) {
            ++plan.heldBack;
        } else {
            take(card.slot);
        }
    }
    // Counted before any new card is taken, so the first plan.due entries of the queue are exactly
    // the due cards; progressByLesson relies on this.
    plan.due = static_cast<int>(plan.queue.size());
    // With newPerDay at 5 and 8 cards already started, the allowance is 0, not -3.
    plan.newAllowance = std::max(0, settings.newPerDay - startedToday);
    int newTaken = 0;
    // Both directions of a new pair are neighbours here: once slot 6 is taken, slot 7 finds it
    // queued and waits, without using up the allowance.
    for (const int slot : fresh) {
        if (newTaken < plan.newAllowance && !otherDirectionBusy(slot)) {
            take(slot);
            ++newTaken;
        } else {
            ++plan.newWaiting;
        }
    }
    return plan;
}

std::optional<NextDue> nextDue(const CardDeck& deck, const LessonChoice& lessons,
                               const ReviewSettings& settings, std::int64_t today) {
    std::optional<std::int64_t> first;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (deck.hasCard(slot) && deck.state(slot).reviews > 0 && chosen(lessons, deck, slot)) {
            // An overdue card counts for tomorrow at the earliest: with today at 100, cards due on
            // 97 and 104 give 101 and 104, so the next day is 101.
            const std::int64_t day = std::max(deck.dueDay(slot), today + 1);
            first = std::min(first.value_or(day), day);
        }
    }
    if (!first) {
        return std::nullopt;
    }
    // The plan for that day also holds cards overdue by then and leaves out those held back, so
    // the count can differ from the cards falling due on the day itself.
    return NextDue{*first, planReview(deck, lessons, settings, *first).due};
}

std::vector<LessonProgress> progressByLesson(const CardDeck& deck, const ReviewSettings& settings,
                                             std::int64_t today) {
    std::map<int, LessonProgress> lessons;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (!deck.hasCard(slot)) {
            continue;
        }
        LessonProgress& progress = lessons[deck.lesson(slot)];
        progress.lesson = deck.lesson(slot);
        const CardState& state = deck.state(slot);
        if (state.reviews == 0) {
            ++progress.fresh;
            continue;
        }
        // A stability of exactly KNOWN_STABILITY_DAYS still counts as learning.
        ++(state.memory.stability > KNOWN_STABILITY_DAYS ? progress.known : progress.learning);
        // Index 0 is tomorrow: with today at 100, a card due on 103 goes to index 2. Cards due
        // today or earlier are left to the plan below.
        const std::int64_t days = deck.dueDay(slot) - today;
        if (days > 0 && days <= PROGRESS_DAYS) {
            ++progress.dueOnDay[static_cast<std::size_t>(days - 1)];
        }
    }
    // Today's counts are those of the review itself, so that the two never disagree.
    const ReviewPlan plan = planReview(deck, {}, settings, today);
    std::vector<bool> askedToday(static_cast<std::size_t>(deck.slots()));
    for (int i = 0; i < plan.due; ++i) {
        const int slot = plan.queue[static_cast<std::size_t>(i)];
        askedToday[static_cast<std::size_t>(slot)] = true;
        ++lessons[deck.lesson(slot)].dueToday;
    }
    for (int slot = 0; slot < deck.slots(); ++slot) {
        // No lesson is filtered out of the plan, so a due card missing from it was held back for
        // its other direction. For each lesson, dueToday and heldBack add up to its cards due by
        // today.
        if (deck.hasCard(slot) && deck.state(slot).reviews > 0 && deck.dueDay(slot) <= today &&
            !askedToday[static_cast<std::size_t>(slot)]) {
            ++lessons[deck.lesson(slot)].heldBack;
        }
    }
    std::vector<LessonProgress> list;
    // The map is keyed by lesson, so the list comes out in rising lesson order.
    for (const auto& [lesson, progress] : lessons) {
        list.push_back(progress);
    }
    return list;
}

std::string dueSummary(const CardDeck& deck, const ReviewSettings& settings, std::int64_t today) {
    int fresh = 0;
    int cards = 0;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (deck.hasCard(slot)) {
            ++cards;
            fresh += deck.state(slot).reviews == 0 ? 1 : 0;
        }
    }
    // The new cards are all those never reviewed, not cut to the day's allowance, while the due
    // count leaves out cards held back.
    return std::to_string(planReview(deck, {}, settings, today).due) + " due, " +
           std::to_string(fresh) + " new, " + std::to_string(cards) + " cards";
}
