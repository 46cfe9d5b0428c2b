// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/ChartTime.h"

#include <algorithm>

namespace {

constexpr double Day = 86400;
constexpr double MinimumMargin = 5 * 60;

} // namespace

TimeSpan ChartTimeSpan(double first, double last) {
    // Games an hour apart get 360 s on each side; a single game gets 300 s, so its span is still
    // 600 s long.
    const double margin = std::max((last - first) / 10, MinimumMargin);
    return {first - margin, last + margin};
}

bool BreaksLine(double earlier, double later) {
    return later - earlier > 7 * Day;
}

TimeLabel TimeLabelFor(const TimeSpan& span) {
    const double length = span.Last - span.First;
    // The margins count here: games 40 hours apart make a span of 48, the longest labelled Clock.
    if (length <= 2 * Day)
        return TimeLabel::Clock;
    if (length <= 400 * Day)
        return TimeLabel::Day;
    return TimeLabel::Month;
}
