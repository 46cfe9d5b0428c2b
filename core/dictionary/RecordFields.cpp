// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/RecordFields.h"

#include <algorithm>
#include <string>

void writeLessonField(std::array<char, 2>& field, int n) {
    // The magnitude as unsigned, so that even INT_MIN has no sign to drop.
    const auto magnitude = n < 0 ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    const std::string digits = std::to_string(magnitude);
    field.fill(' ');
    std::copy_n(digits.begin(), std::min(digits.size(), field.size()), field.begin());
}

int lessonValue(std::string_view field) {
    int value = 0;
    for (const char byte : field) {
        if (byte == ' ') {
            continue;
        }
        if (byte < '0' || byte > '9') {
            break;
        }
        value = value * 10 + (byte - '0');
    }
    return value;
}

void writeTextField(std::array<char, 16>& field, std::string_view text) {
    field.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}
