// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace {

// Turns the text of the learner's settings into checked values, with nullopt for whatever is
// refused. The number parsers first limit the characters, then convert through one shared helper
// that insists on using up the whole text, then check the range. The weekday parser splits at
// commas and gathers a bit per day. Nothing is trimmed or clamped: " 20" and "10000" new cards are
// both refused.
template <typename Number> std::optional<Number> wholeText(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so "1.2.3" converts as 1.2 and is
    // caught by stop != end; a number too large for the type is caught by error.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // tolower is undefined for negative values other than EOF, which a plain char may hold for
        // non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

} // namespace

std::optional<double> parseRetention(std::string_view text) {
    // from_chars also takes "inf", "nan" and exponents; a retention is written as a plain decimal.
    if (text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto retention = wholeText<double>(text);
    // A small tolerance, so that 0.97 written out is not refused for its binary rounding.
    if (!retention || *retention < MIN_RETENTION - 1e-9 || *retention > MAX_RETENTION + 1e-9) {
        return std::nullopt;
    }
    return retention;
}

std::optional<int> parseNewPerDay(std::string_view text) {
    // Without a minus sign no negative number gets through, so only the upper bound is checked
    // below. An empty text passes here and is refused by wholeText.
    if (text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto count = wholeText<int>(text);
    if (!count || *count > MAX_NEW_PER_DAY) {
        return std::nullopt;
    }
    return count;
}

std::optional<int> parseDayStarts(std::string_view text) {
    if (text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto hour = wholeText<int>(text);
    if (!hour || *hour > MAX_DAY_STARTS) {
        return std::nullopt;
    }
    return hour;
}

std::optional<RestDays> parseRestDays(std::string_view text) {
    constexpr std::array<std::string_view, 7> NAMES{"monday", "tuesday",  "wednesday", "thursday",
                                                    "friday", "saturday", "sunday"};
    RestDays days = 0;
    if (lowerCase(text) == "none") {
        return days;
    }
    // The <= gives an empty text, or the end of "sat,", one more round with an empty name, which
    // matches no day and is refused.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find(',', from), text.size());
        const std::string name = lowerCase(text.substr(from, end - from));
        const auto known = std::find_if(NAMES.begin(), NAMES.end(), [&name](std::string_view day) {
            // Only exactly three letters may abbreviate, so "tu" and "tues" are refused.
            return name == day || (name.size() == 3 && day.starts_with(name));
        });
        if (known == NAMES.end()) {
            return std::nullopt;
        }
        // "sat,sun" gives 32 | 64 = 96; a day named twice sets the same bit again.
        days = static_cast<RestDays>(days | 1u << (known - NAMES.begin()));
        from = end + 1;
    }
    constexpr RestDays EVERY_DAY = 0x7F;
    if (days == EVERY_DAY) {
        return std::nullopt;
    }
    return days;
}
