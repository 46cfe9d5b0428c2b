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
#include <string>
#include <string_view>
#include <vector>

// Whether a record's lesson field (its two bytes as stored) is among those chosen; an empty
// choice takes every lesson.
using LessonChoice = std::function<bool(std::string_view lessonField)>;

// The lessons a typed selection ("1,3-5") takes: the records a drill of it would load.
LessonChoice chosenLessons(std::string_view selection);

// The due cards of the chosen lessons, the longest overdue first, then new cards in the order
// of the file, as many as the day's allowance of new cards still leaves.
std::vector<int> buildDueQueue(const CardDeck& deck, const LessonChoice& lessons,
                               const ReviewSettings& settings, ReviewDay day);

inline constexpr int PROGRESS_DAYS = 7;
// Stability above this many days counts a card as known.
inline constexpr double KNOWN_STABILITY_DAYS = 21.0;

struct LessonProgress {
    int lesson = 0;
    int fresh = 0;    // never reviewed
    int learning = 0; // reviewed, not yet known
    int known = 0;
    int dueToday = 0; // reviewed cards due before the day ends, overdue ones included
    std::array<int, PROGRESS_DAYS> dueOnDay{}; // tomorrow first
};

// One line per lesson that has cards, in the order of lesson numbers.
std::vector<LessonProgress> progressByLesson(const CardDeck& deck, double retention, ReviewDay day);

// Cards of the chosen lessons that are due before tomorrow ends, counted after a review.
int dueByTomorrow(const CardDeck& deck, const LessonChoice& lessons, double retention,
                  ReviewDay day);

// "12 due, 40 new, 590 cards": reviewed cards due now, cards never reviewed, all cards.
std::string dueSummary(const CardDeck& deck, double retention, std::int64_t now);
