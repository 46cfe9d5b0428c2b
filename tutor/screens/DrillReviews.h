// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The drill's questions kept as reviews, each written to the review log before the next
// question is shown. A review that cannot be kept never stops or changes the drill: from then
// on this drill's answers are not kept, and the lines after the score say why.
#include "review/ReviewEntry.h"
#include "review/ReviewLog.h"
#include "screens/Tutor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DrillReviews {
public:
    // Asks at once whether the log can be written, so that the drill can say so before its
    // first question rather than after answers it could not keep.
    explicit DrillReviews(Tutor& tutor);
    // Before the first question: a screen saying that the answers will not be kept, and why.
    void tellIfNotKept();
    // Why the drill must not start at all: its log was written by a newer version.
    const std::optional<std::string>& refusal() const { return refusal_; }

    void record(const DrillWord& word, Direction direction, Grade grade);
    // What the learner should know about this drill's reviews; empty when all were kept.
    std::vector<std::string> report();

private:
    Tutor& tutor_;
    ReviewLog log_;
    std::optional<std::string> failure_;
    std::optional<std::string> refusal_;
    std::vector<std::string> notices_;
};
