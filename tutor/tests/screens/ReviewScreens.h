// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the review's screen tests share: a small dictionary, the reviews kept in its log, and
// keys typed once the learner has seen the screen.
#include "TutorSession.h"
#include "review/ReviewLog.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

inline const std::string TWO_PAIRS = record("1", "EV", "HOUSE") + record("1", "SU", "WATER");

inline std::vector<ReviewEntry> keptReviews(const TutorSession& session) {
    ReviewLog log(session.reviewLog().string());
    log.load();
    return log.entries();
}

struct Kept {
    std::uint16_t record;
    Direction direction;
    Grade grade;
    friend bool operator==(const Kept&, const Kept&) = default;
};

inline std::vector<Kept> kept(const TutorSession& session) {
    std::vector<Kept> reviews;
    for (const ReviewEntry& entry : keptReviews(session)) {
        reviews.push_back({entry.record, entry.direction, entry.grade});
        EXPECT_EQ(entry.time, session.day.now);
    }
    return reviews;
}

inline void PrintTo(const Kept& k, std::ostream* out) {
    *out << k.record << '/' << static_cast<int>(k.direction) << '/' << static_cast<int>(k.grade);
}

// Keys typed once the learner has seen what is on the screen, not typed ahead.
inline void typeLater(TutorSession& session, std::string_view keys) {
    session.terminal.wait(std::chrono::milliseconds(500));
    session.type(keys);
}

inline std::uint64_t fingerprintOf(const std::string& recordBytes) {
    return recordFingerprint({recordBytes.data(), recordBytes.size()});
}
