// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The weights file over arbitrary text: what it accepts lies within the bounds of a fit, reads
// back from the line written for it, and schedules every card of every answer with finite
// stabilities, difficulties and intervals.
#include "review/Fsrs.h"
#include "review/ParametersFile.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto parameters = parseParameters(text, reason);
    if (!parameters) {
        if (reason.empty())
            std::abort();
        return 0;
    }
    if (clippedParameters(*parameters) != *parameters)
        std::abort();
    const auto again = parseParameters(parametersLine(*parameters), reason);
    if (!again)
        std::abort();
    for (std::size_t i = 0; i < PARAMETER_COUNT; ++i) {
        if (std::abs((*again)[i] - (*parameters)[i]) >
            5e-5 + 1e-9) // half a unit of the fourth decimal
            std::abort();
    }
    for (int first = 1; first <= 4; ++first) {
        Memory memory = firstMemory(static_cast<Grade>(first), *parameters);
        for (const std::int64_t days : {0, 1, 3, 30, 400, 36500}) {
            for (int grade = 1; grade <= 4; ++grade) {
                const Memory next =
                    nextMemory(memory, days, static_cast<Grade>(grade), *parameters);
                if (!std::isfinite(next.stability) || !std::isfinite(next.difficulty) ||
                    intervalDays(next.stability, 0.9, *parameters) < 1)
                    std::abort();
            }
            memory = nextMemory(memory, days, Grade::Good, *parameters);
        }
    }
    return 0;
}
