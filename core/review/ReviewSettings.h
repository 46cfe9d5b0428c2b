// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The learner's two settings of the spaced review, from the command line or the environment.
#include <optional>
#include <string_view>

inline constexpr double DEFAULT_RETENTION = 0.90;
inline constexpr double MIN_RETENTION = 0.70;
inline constexpr double MAX_RETENTION = 0.97;
inline constexpr int DEFAULT_NEW_PER_DAY = 20;
inline constexpr int MAX_NEW_PER_DAY = 9999;

struct ReviewSettings {
    double retention = DEFAULT_RETENTION; // the chance of recall at which a card falls due
    int newPerDay = DEFAULT_NEW_PER_DAY;  // cards seen for the first time per day, at most
};

// A decimal such as 0.85 from MIN_RETENTION to MAX_RETENTION; nullopt for anything else.
std::optional<double> parseRetention(std::string_view text);

// A whole number from 0 to MAX_NEW_PER_DAY; nullopt for anything else.
std::optional<int> parseNewPerDay(std::string_view text);
