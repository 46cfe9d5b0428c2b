// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewDay.h"

#include <ctime>

ReviewDay systemReviewDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1; // midnight may fall on the other side of a change of summer time
    const std::time_t midnight = std::mktime(&local);
    return {now, midnight == -1 || midnight > now ? now : midnight};
}
