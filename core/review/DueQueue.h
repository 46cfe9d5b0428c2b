// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which cards a review asks, and the counts the progress screen and --due show.
#include "review/CardDeck.h"
#include "review/ReviewDay.h"
#include "review/ReviewSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a record's lesson field (its two bytes as stored) is among those chosen; an empty
// choice takes every lesson.
using LessonChoice = std::function<bool(std::string_view lessonField)>;

// The lessons a typed selection ("1,3-5") takes: the records a drill of it would load.
LessonChoice chosenLessons(std::string_view selection);

// What a review of the chosen lessons asks on a learner day. A pair's two directions are never
// asked on one day: once one card of a pair has been asked, or stands in the queue, the other
// waits for a later day (and stays due), so that the second answer never comes from the screen
// seconds before.
struct ReviewPlan {
    std::vector<int> queue; // due cards, the longest overdue first, then new cards in file order
    int due = 0;            // the due cards at the head of the queue
    int heldBack = 0;       // due cards left for a later day for their pair's other direction
    int newWaiting = 0;     // new cards not in the queue
    int newAllowance = 0;   // new cards the day's allowance still leaves
};

// day: a learner day, today or later (a later one counts what it would ask if nothing were
// reviewed before it).
ReviewPlan planReview(const CardDeck& deck, const LessonChoice& lessons,
                      const ReviewSettings& settings, std::int64_t day);

// Whether a card, by its slot, is one that may be asked.
using CardChoice = std::function<bool(int slot)>;
// The same plan over the chosen cards alone, for a program that asks only some of a lesson's
// cards (one direction of each pair): a card it never asks takes none of the day's new cards.
ReviewPlan planReviewOfCards(const CardDeck& deck, const CardChoice& cards,
                             const ReviewSettings& settings, std::int64_t day);

struct NextDue {
    std::int64_t day; // the first learner day after today that a review asks due cards
    int cards;        // how many it asks
};
// nullopt when no card of the chosen lessons has been reviewed.
std::optional<NextDue> nextDue(const CardDeck& deck, const LessonChoice& lessons,
                               const ReviewSettings& settings, std::int64_t today);

inline constexpr int PROGRESS_DAYS = 7;
// Stability above this many days counts a card as known.
inline constexpr double KNOWN_STABILITY_DAYS = 21.0;

struct LessonProgress {
    int lesson = 0;
    int fresh = 0;    // never reviewed
    int learning = 0; // reviewed, not yet known
    int known = 0;
    int dueToday = 0; // the due cards a review of every lesson asks today
    int heldBack = 0; // due, but left for a later day for their pair's other direction
    std::array<int, PROGRESS_DAYS> dueOnDay{}; // cards falling due on each coming day
};

// One line per lesson that has cards, in the order of lesson numbers.
std::vector<LessonProgress> progressByLesson(const CardDeck& deck, const ReviewSettings& settings,
                                             std::int64_t today);

// "12 due, 40 new, 590 cards": the due cards a review asks now, cards never reviewed, all cards.
std::string dueSummary(const CardDeck& deck, const ReviewSettings& settings, std::int64_t today);
