// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The review's clock: the time now and the start of the learner's day that holds it.
#include <cstdint>

// Seconds since 1970-01-01 UTC; start is the local midnight that began the day of now.
struct ReviewDay {
    std::int64_t now;
    std::int64_t start;
};

// From the system's clock and time zone: the one place the review reads the wall clock.
ReviewDay systemReviewDay();
