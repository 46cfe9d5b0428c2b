// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/MemoryTerminal.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Whole-screen comparisons for tests on the in-memory terminal:
//
//   EXPECT_SCREEN(terminal, R"(
//   first row
//   second row)");
//
// One new line at the start of the expected text is dropped, so the raw string can open on its
// own line (an empty first row then needs a second one); trailing blanks of each row and empty rows
// at the bottom count for nothing on either side. A failure prints both screens side by side,
// marking each row that differs with '!'. EXPECT_FOREGROUNDS does the same with
// MemoryTerminal::foregroundLayer().
namespace screenassert {

inline std::vector<std::string> rows(std::string_view text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string row(text.substr(start, end == std::string_view::npos ? end : end - start));
        row.erase(row.find_last_not_of(' ') + 1);
        result.push_back(row);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    while (!result.empty() && result.back().empty()) {
        result.pop_back();
    }
    return result;
}

// Columns taken by UTF-8 text: one per code point.
inline std::size_t width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

inline ::testing::AssertionResult sideBySide(const char* actualExpression,
                                             const std::string& actualText,
                                             std::string_view expectedText) {
    if (!expectedText.empty() && expectedText.front() == '\n') {
        expectedText.remove_prefix(1);
    }
    const std::vector<std::string> expected = rows(expectedText);
    const std::vector<std::string> actual = rows(actualText);
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    std::size_t left = 8;
    for (const std::string& row : expected) {
        left = std::max(left, width(row));
    }
    std::ostringstream out;
    out << actualExpression << " differs (rows marked !)\n"
        << "row  expected" << std::string(left - 8, ' ') << " | actual\n";
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "";
        const std::string got = i < actual.size() ? actual[i] : "";
        out << (want == got ? ' ' : '!') << (i + 1 < 10 ? " " : "") << i + 1 << "  " << want
            << std::string(left - width(want), ' ') << " | " << got << '\n';
    }
    return ::testing::AssertionFailure() << out.str();
}

inline ::testing::AssertionResult screenMatches(const char* terminalExpression, const char*,
                                                const MemoryTerminal& terminal,
                                                std::string_view expected) {
    return sideBySide(terminalExpression, terminal.screenText(), expected);
}

inline ::testing::AssertionResult foregroundsMatch(const char* terminalExpression, const char*,
                                                   const MemoryTerminal& terminal,
                                                   std::string_view expected) {
    return sideBySide(terminalExpression, terminal.foregroundLayer(), expected);
}

} // namespace screenassert

#define EXPECT_SCREEN(terminal, expected)                                                          \
    EXPECT_PRED_FORMAT2(::screenassert::screenMatches, terminal, expected)
#define ASSERT_SCREEN(terminal, expected)                                                          \
    ASSERT_PRED_FORMAT2(::screenassert::screenMatches, terminal, expected)
#define EXPECT_FOREGROUNDS(terminal, expected)                                                     \
    EXPECT_PRED_FORMAT2(::screenassert::foregroundsMatch, terminal, expected)
