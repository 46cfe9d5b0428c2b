// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The time axis of the results chart, worked out apart from its painting.

struct TimeSpan {
    double First = 0; // seconds since 1970
    double Last = 0;
};

// The span shown for games played from first to last: a margin on each side in proportion to
// the span (a tenth of it, at least five minutes), so that the games of one evening spread over
// the plot in minutes and those of a year in months.
TimeSpan ChartTimeSpan(double first, double last);

// A pause between two games of more than a week breaks a line: the games did not go on.
bool BreaksLine(double earlier, double later);

// How the axis's labels read for a span: the time of day within two days, the day within a
// year, else the month.
enum class TimeLabel { Clock, Day, Month };
TimeLabel TimeLabelFor(const TimeSpan& span);
