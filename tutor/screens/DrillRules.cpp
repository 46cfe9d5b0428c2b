// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/DrillRules.h"

#include <cmath>

int scorePercentage(int rightAnswers, int questionsAsked) {
    const double fraction = static_cast<double>(rightAnswers) / questionsAsked * 100.0;
    return static_cast<int>(std::nearbyint(fraction)); // the default mode: half to even
}

std::string gradeText(int percentage) {
    struct Limit {
        int above;
        char letter;
    };
    static constexpr Limit limits[] = {{89, 'A'}, {79, 'B'}, {69, 'C'}, {59, 'D'}};
    for (const Limit& limit : limits) {
        if (percentage > limit.above) {
            return {'(', limit.letter, ')'};
        }
    }
    return "(F)";
}
