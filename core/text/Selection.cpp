// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Selection.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int RANGE_LIMIT = 100; // first number that no lesson field can hold

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int runValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        value = std::min(value * 10 + (c - '0'), RANGE_LIMIT);
    }
    return value;
}

} // namespace

// One pass from the left gives the same text as expanding the first remaining dash again and
// again: an expansion only changes the text before the next dash, and its last number is the
// start run of a dash that follows at once ("1-3-5").
std::string expandSelection(std::string_view selection) {
    std::string expanded;
    std::size_t pos = 0;
    while (pos < selection.size()) {
        const char c = selection[pos++];
        if (c != '-') {
            expanded += c;
            continue;
        }
        std::size_t startRun = expanded.size();
        while (startRun > 0 && isDigit(expanded[startRun - 1])) {
            --startRun;
        }
        int start = runValue(std::string_view(expanded).substr(startRun));
        expanded.resize(startRun);

        const std::size_t endRun = pos;
        while (pos < selection.size() && isDigit(selection[pos])) {
            ++pos;
        }
        int end = runValue(selection.substr(endRun, pos - endRun));

        if (start > end) {
            std::swap(start, end);
        }
        for (int n = start; n <= end; ++n) {
            if (n > start) {
                expanded += ',';
            }
            expanded += std::to_string(n);
        }
    }
    return "," + expanded + ",";
}

std::string pickRandomLesson(const std::vector<int>& lessons, double fraction) {
    const auto index =
        static_cast<std::size_t>(std::floor(fraction * static_cast<double>(lessons.size())));
    return std::to_string(lessons[std::min(index, lessons.size() - 1)]);
}

bool hasLeadingLesson(std::string_view selection) {
    std::size_t pos = selection.starts_with('-') ? 1 : 0;
    for (; pos < selection.size() && isDigit(selection[pos]); ++pos) {
        if (selection[pos] != '0') {
            return true;
        }
    }
    return false;
}

bool takesLessonField(std::string_view wantedLessons, std::string_view lessonField) {
    const std::string_view number = lessonField.substr(0, lessonField.find_last_not_of(' ') + 1);
    if (number.empty()) {
        return false;
    }
    std::string key(1, ',');
    key.append(number).push_back(',');
    return wantedLessons.find(key) != std::string_view::npos;
}

std::vector<std::string> lessonRuns(const std::vector<int>& ascending) {
    std::vector<std::string> runs;
    for (std::size_t first = 0; first < ascending.size();) {
        std::size_t last = first;
        while (last + 1 < ascending.size() && ascending[last + 1] == ascending[last] + 1) {
            ++last;
        }
        std::string run = std::to_string(ascending[first]);
        if (last > first) {
            run.append(1, '-').append(std::to_string(ascending[last]));
        }
        runs.push_back(std::move(run));
        first = last + 1;
    }
    return runs;
}

std::string lessonSelection(const std::vector<std::string>& lessonFields) {
    std::vector<int> numbers;
    std::vector<std::string> others;
    for (const std::string& field : lessonFields) {
        int value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // Only a number written as the tutor writes it may stand in a range: "07" is no 7 there.
        if (error == std::errc() && end == field.data() + field.size() && value > 0 &&
            std::to_string(value) == field) {
            numbers.push_back(value);
        } else {
            others.push_back(field);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<std::string> parts = lessonRuns(numbers);
    parts.insert(parts.end(), others.begin(), others.end());
    std::string selection;
    for (const std::string& part : parts) {
        if (!selection.empty()) {
            selection += ',';
        }
        selection += part;
    }
    return selection;
}

std::optional<int> lessonNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return std::nullopt;
    }
    int lesson = 0; // at most three digits: no overflow to guard against
    for (const char digit : digits) {
        lesson = lesson * 10 + (digit - '0');
    }
    return lesson >= 1 && lesson < RANGE_LIMIT ? std::optional<int>(lesson) : std::nullopt;
}
