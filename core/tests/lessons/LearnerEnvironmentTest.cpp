// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/LearnerEnvironment.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Stands in for the process environment: a name missing from the map gives null, as getenv does.
// The lambda borrows the map, a temporary in the calls below, so lookups must be done before the
// calling statement ends.
LearnerEnvironment from(const std::map<std::string, const char*>& variables) {
    return learnerEnvironment([&](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second;
    });
}

TEST(LearnerEnvironment, readsTheTutorsVariablesAndKeepsTheDefaultsForWhatIsUnsetOrWrong) {
    const LearnerEnvironment none = from({});
    EXPECT_EQ(none.codePage, std::nullopt);
    EXPECT_EQ(none.review.retention, DEFAULT_RETENTION);
    EXPECT_EQ(none.review.newPerDay, DEFAULT_NEW_PER_DAY);

    const LearnerEnvironment set = from({{"VOCARINP_CODE_PAGE", "857"},
                                         {"VOCARINP_RETENTION", "0.85"},
                                         {"VOCARINP_NEW_PER_DAY", "5"},
                                         {"VOCARINP_REST_DAYS", "sat,sun"}});
    EXPECT_EQ(set.codePage, CodePage::Cp857);
    // Exact equality holds only if the text is converted to the same double as the literal 0.85.
    EXPECT_EQ(set.review.retention, 0.85);
    EXPECT_EQ(set.review.newPerDay, 5);
    EXPECT_EQ(set.review.restDays, parseRestDays("sat,sun"));

    // All four values are wrong at once, and each falls back by itself. 850 is a number but not an
    // accepted code page, 0.2 is a retention too low to take, and seven rest days would leave no
    // day for learning.
    const LearnerEnvironment wrong = from({{"VOCARINP_CODE_PAGE", "850"},
                                           {"VOCARINP_RETENTION", "0.2"},
                                           {"VOCARINP_NEW_PER_DAY", "-1"},
                                           {"VOCARINP_REST_DAYS", "mon,tue,wed,thu,fri,sat,sun"}});
    EXPECT_EQ(wrong.codePage, std::nullopt);
    EXPECT_EQ(wrong.review.retention, DEFAULT_RETENTION);
    EXPECT_EQ(wrong.review.newPerDay, DEFAULT_NEW_PER_DAY);
    EXPECT_EQ(wrong.review.restDays, std::nullopt) << "learnt from the reviews, as when unset";
}

} // namespace
