// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/FsrsParameters.h"

#include <algorithm>
#include <utility>

// Forces each weight into its own closed range, by position, and hands back the changed copy.
FsrsParameters clippedParameters(FsrsParameters parameters) {
    // One relearning step: the lapse floor's w17 * w18 may reach 2 at most.
    constexpr std::array<std::pair<double, double>, PARAMETER_COUNT> BOUNDS{{
        {MIN_STABILITY, MAX_INITIAL_STABILITY},
        {MIN_STABILITY, MAX_INITIAL_STABILITY},
        {MIN_STABILITY, MAX_INITIAL_STABILITY},
        {MIN_STABILITY, MAX_INITIAL_STABILITY},
        {MIN_DIFFICULTY, MAX_DIFFICULTY},
        {0.001, 4.0},
        {0.001, 4.0},
        {0.001, 0.75},
        {0.0, 4.5},
        {0.0, 0.8},
        {0.001, 3.5},
        {0.001, 5.0},
        {0.001, 0.25},
        {0.001, 0.9},
        {0.0, 4.0},
        {0.0, 1.0},
        {1.0, 6.0},
        {0.0, 2.0},
        {0.0, 2.0},
        {0.01, 0.8},
        {0.1, 0.8},
    }};
    // The index alone ties a weight to its bounds, so the rows must stay in the order of the
    // weights: 5.0 at index 5 meets the bounds 0.001 and 4.0 and becomes 4.0.
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        parameters[i] = std::clamp(parameters[i], BOUNDS[i].first, BOUNDS[i].second);
    }
    return parameters;
}
