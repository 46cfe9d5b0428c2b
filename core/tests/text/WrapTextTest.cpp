// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/WrapText.h"

#include <gtest/gtest.h>

namespace {

// Long messages name long paths: lines break between words, a path after a '/', and a part
// of a path longer than a line is shortened in its middle, never cut.
TEST(WrapText, breaksBetweenWordsAndPathsAfterASlash) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits", "Review log kept", 20, {"Review log kept"}},
        {"between words",
         "Reviews cannot be kept in this place",
         16,
         {"Reviews cannot", "be kept in this", "place"}},
        {"a path after a slash",
         "kept as /home/learner/lessons/VOCARIN.DAT.reviews.damaged",
         28,
         {"kept as", "/home/learner/lessons/", "VOCARIN.DAT.reviews.damaged"}},
        {"a part too long shortened in the middle",
         "in /tmp/abcdefghijklmnopqrstuvwxyz/x",
         12,
         {"in /tmp/", "abcd...wxyz/", "x"}},
        {"a word too long with no slash", "see 0123456789abcdef", 10, {"see", "012...cdef"}},
    };
    for (const Case& c : cases) {
        const auto lines = wrapText(c.text, c.width);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), c.width) << c.name;
        }
    }
}

} // namespace
