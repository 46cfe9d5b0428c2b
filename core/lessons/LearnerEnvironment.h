// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The learner's settings that both programs read from the environment, so that a game counts
// its reviews as the tutor would.
#include "review/ReviewSettings.h"
#include "text/CodePage.h"

#include <functional>
#include <optional>

struct LearnerEnvironment {
    std::optional<CodePage> codePage; // nothing when unset or no code page's number
    ReviewSettings review;            // the core's defaults for a value unset or out of range
};

// getVariable: std::getenv in a program, a table in tests.
LearnerEnvironment learnerEnvironment(const std::function<const char*(const char*)>& getVariable);
