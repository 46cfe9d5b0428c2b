// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The review's texts for the learner, each written once.
#include <string_view>

inline constexpr std::string_view LOG_DAMAGED = "Review log damaged";
inline constexpr std::string_view LOG_OTHER_VERSION = "Review log of another version";
inline constexpr std::string_view LOG_KEPT_AS = ": kept as ";
inline constexpr std::string_view LOG_STARTS_AFRESH = "; reviews start afresh";
inline constexpr std::string_view LOG_NOT_SET_ASIDE = " and could not be set aside: ";
inline constexpr std::string_view NO_REVIEW_LOG = "No review log there";
inline constexpr std::string_view NOT_A_REVIEW_LOG = "Not a readable review log";
inline constexpr std::string_view DRILL_NOT_KEPT = "This drill's answers were not kept: ";
inline constexpr std::string_view REVIEW_NOT_KEPT = "Reviews can no longer be kept: ";
inline constexpr std::string_view LOG_UNREADABLE = "The review log cannot be read: ";
