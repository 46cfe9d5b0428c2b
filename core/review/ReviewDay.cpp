// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewDay.h"

#include "review/Fsrs.h"

#include <ctime>
#include <utility>

namespace {

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

std::int64_t systemOffset(std::int64_t time) {
    const auto clock = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&clock, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

} // namespace

LearnerCalendar::LearnerCalendar(int dayStartsHour, UtcOffset offset)
    : dayStartsSeconds_(dayStartsHour * 3600), offset_(std::move(offset)) {}

LearnerCalendar LearnerCalendar::local(int dayStartsHour) {
    return {dayStartsHour, systemOffset};
}

std::int64_t LearnerCalendar::dayOf(std::int64_t time) const {
    if (time >= cachedStart_ && time < cachedEnd_) {
        return cachedDay_;
    }
    const std::int64_t offset = offset_(time);
    const std::int64_t day = floorDivide(time + offset - dayStartsSeconds_, SECONDS_PER_DAY);
    // The day spans 24 hours of this offset unless the clocks change within it: then only this
    // time is known to be of it, and the day is worked out afresh each time.
    const std::int64_t start = day * SECONDS_PER_DAY + dayStartsSeconds_ - offset;
    const std::int64_t end = start + SECONDS_PER_DAY;
    if (offset_(start) == offset && offset_(end - 1) == offset) {
        cachedStart_ = start;
        cachedEnd_ = end;
        cachedDay_ = day;
    }
    return day;
}

ReviewDay systemReviewDay(int dayStartsHour) {
    return {std::time(nullptr), LearnerCalendar::local(dayStartsHour)};
}
