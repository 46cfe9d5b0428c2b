// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The 21 weights of the FSRS-6 memory model: the published defaults, fitted to the average of
// many learners, or a learner's own weights fitted to their reviews.
#include <array>
#include <cstddef>

// The bounds every memory keeps.
inline constexpr double MIN_STABILITY = 0.001;
inline constexpr double MAX_STABILITY = 36500.0;
inline constexpr double MIN_DIFFICULTY = 1.0;
inline constexpr double MAX_DIFFICULTY = 10.0;

inline constexpr std::size_t PARAMETER_COUNT = 21;
using FsrsParameters = std::array<double, PARAMETER_COUNT>;

inline constexpr FsrsParameters DEFAULT_PARAMETERS{
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The largest first stability a fit may give, in days.
inline constexpr double MAX_INITIAL_STABILITY = 100.0;

// The weights kept within the bounds every fit keeps them in, so that no memory the model
// gives is absurd (a lapse that strengthens a card, a forgetting curve flat or vertical).
FsrsParameters clippedParameters(FsrsParameters parameters);
