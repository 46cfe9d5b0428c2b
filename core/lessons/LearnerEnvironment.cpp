// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/LearnerEnvironment.h"

#include <string_view>

// Looks up and parses each setting by itself, so one unusable value leaves the others as the
// learner set them.
LearnerEnvironment learnerEnvironment(const std::function<const char*(const char*)>& getVariable) {
    const auto text = [&](const char* variable) {
        // std::getenv gives null for an unset variable, from which no string_view may be built.
        const char* value = getVariable(variable);
        return std::string_view(value == nullptr ? "" : value);
    };
    LearnerEnvironment settings;
    settings.codePage = codepage::named(text(CODE_PAGE_VARIABLE));
    settings.review.retention =
        parseRetention(text(RETENTION_VARIABLE)).value_or(DEFAULT_RETENTION);
    settings.review.newPerDay =
        parseNewPerDay(text(NEW_PER_DAY_VARIABLE)).value_or(DEFAULT_NEW_PER_DAY);
    settings.review.dayStarts =
        parseDayStarts(text(DAY_STARTS_VARIABLE)).value_or(DEFAULT_DAY_STARTS);
    // Without given rest days CardDeck works them out from the learner's habit.
    settings.review.restDays = parseRestDays(text(REST_DAYS_VARIABLE));
    return settings;
}
