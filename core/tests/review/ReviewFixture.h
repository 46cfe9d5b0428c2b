// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Dictionaries of a few pairs and a fixed calendar, for the review's tests.
#include "dictionary/DictionaryFile.h"
#include "review/CardDeck.h"
#include "review/Fsrs.h"
#include "review/ReviewDay.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A pair as the tutor stores it; lesson 0 gives a deleted record of 34 blanks.
inline WordRecord pair(int lesson, std::string_view turkish, std::string_view english) {
    DictionaryFile fields;
    fields.blankRecord();
    if (lesson > 0) {
        fields.setLesson(lesson);
        fields.setTurkish(turkish);
        fields.setEnglish(english);
    }
    return fields.record();
}

// Midnight of a day in the learner's calendar, and a time on a given day.
inline constexpr std::int64_t DAY_ZERO = 1'800'000'000 / SECONDS_PER_DAY * SECONDS_PER_DAY;
inline constexpr std::int64_t at(double day) {
    return DAY_ZERO + static_cast<std::int64_t>(day * SECONDS_PER_DAY);
}

// Learner days from midnight UTC, so that day n of at() is learner day DAY_ZERO / 86400 + n.
inline LearnerCalendar utcMidnights() {
    return {0, [](std::int64_t) { return std::int64_t{0}; }};
}

inline std::int64_t dayNumber(double day) {
    return at(day) / SECONDS_PER_DAY;
}

// A deck on the UTC calendar.
inline CardDeck deckOf(const std::vector<WordRecord>& words) {
    return CardDeck(words, CodePage::Cp437, utcMidnights());
}

// Replay and apply with no review in the future.
inline constexpr std::int64_t NO_FUTURE = MAX_REVIEW_TIME;
