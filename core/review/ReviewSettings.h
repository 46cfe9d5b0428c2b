// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The learner's settings of the spaced review, from the command line or the environment.
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr double DEFAULT_RETENTION = 0.90;
inline constexpr double MIN_RETENTION = 0.70;
inline constexpr double MAX_RETENTION = 0.97;
inline constexpr int DEFAULT_NEW_PER_DAY = 20;
inline constexpr int MAX_NEW_PER_DAY = 9999;
// The environment variables both programs read the learner's settings from.
inline constexpr const char* CODE_PAGE_VARIABLE = "VOCARINP_CODE_PAGE";
inline constexpr const char* RETENTION_VARIABLE = "VOCARINP_RETENTION";
inline constexpr const char* NEW_PER_DAY_VARIABLE = "VOCARINP_NEW_PER_DAY";
inline constexpr const char* DAY_STARTS_VARIABLE = "VOCARINP_DAY_STARTS";
inline constexpr const char* REST_DAYS_VARIABLE = "VOCARINP_REST_DAYS";

inline constexpr int DEFAULT_DAY_STARTS = 4; // a review before 04:00 is the evening's
inline constexpr int MAX_DAY_STARTS = 23;

// Weekdays on which the learner does not review, a bit each: Monday's is 1, Sunday's 64.
using RestDays = std::uint8_t;

// The weekday of a learner day, 0 for Monday to 6 for Sunday.
inline int weekdayOf(std::int64_t day) {
    // 1970-01-01, learner day 0, was a Thursday.
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}
inline bool isRestDay(RestDays restDays, std::int64_t day) {
    return (static_cast<unsigned>(restDays) >> static_cast<unsigned>(weekdayOf(day)) & 1u) != 0;
}

struct ReviewSettings {
    double retention = DEFAULT_RETENTION; // the chance of recall at which a card falls due
    int newPerDay = DEFAULT_NEW_PER_DAY;  // cards seen for the first time per day, at most
    int dayStarts = DEFAULT_DAY_STARTS;   // the local hour at which a learner day begins
    // No card falls due on these where it can be helped. Not given, they are learnt from the
    // learner's own reviews as the deck replays them.
    std::optional<RestDays> restDays = std::nullopt;
};

// A decimal such as 0.85 from MIN_RETENTION to MAX_RETENTION; nullopt for anything else.
std::optional<double> parseRetention(std::string_view text);

// A whole number from 0 to MAX_NEW_PER_DAY; nullopt for anything else.
std::optional<int> parseNewPerDay(std::string_view text);

// A whole hour from 0 to MAX_DAY_STARTS; nullopt for anything else.
std::optional<int> parseDayStarts(std::string_view text);

// Weekday names in English, whole or of three letters, in any case, separated by commas
// ("sat,sun"), or "none"; nullopt for anything else, for an empty text and for all seven.
std::optional<RestDays> parseRestDays(std::string_view text);
