// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The review's clock and calendar. Scheduling counts learner days: a day starts at a rollover
// hour of local time, so that a review after midnight belongs to the evening before. The log
// keeps plain times; the time zone and rollover hour at replay time decide the days.
#include <cstdint>
#include <functional>

// Seconds east of UTC that the local clock shows at a time.
using UtcOffset = std::function<std::int64_t(std::int64_t time)>;

class LearnerCalendar {
public:
    LearnerCalendar(int dayStartsHour, UtcOffset offset);
    // The system's time zone.
    static LearnerCalendar local(int dayStartsHour);

    // The learner day holding time: the days since 1970-01-01 of the local date that time has
    // once the rollover hours are taken off it.
    std::int64_t dayOf(std::int64_t time) const;

private:
    int dayStartsSeconds_;
    UtcOffset offset_;
    // The last day looked up, as the times it spans: nearly every look-up is of the same day.
    mutable std::int64_t cachedStart_ = 1;
    mutable std::int64_t cachedEnd_ = 0;
    mutable std::int64_t cachedDay_ = 0;
};

struct ReviewDay {
    std::int64_t now; // seconds since 1970-01-01 UTC
    LearnerCalendar calendar;

    std::int64_t today() const { return calendar.dayOf(now); }
};

// From the system's clock and time zone: the one place the review reads the wall clock.
ReviewDay systemReviewDay(int dayStartsHour);
