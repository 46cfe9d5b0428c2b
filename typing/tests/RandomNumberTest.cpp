// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordSource.h"
#include "tests/FixtureFiles.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

struct SeedCase {
    unsigned Seed;
    std::array<int, 6> First;
};

// Values worked out by hand from state * 1103515245 + 12345 and bits 16 to 30.
const SeedCase SeedCases[] = {
    {1, {16838, 5758, 10113, 17515, 31051, 5627}},
    {0, {0, 21468, 9988, 22117, 3498, 16927}},
    {42, {19081, 17033, 15269, 25461, 13856, 1093}},
    {4294967295u, {15929, 4409, 9862, 26718, 8713, 28226}}, // bit 31 set: must be masked off
};

TEST(RandomNumber, followsTheGameSequenceForEachSeed) {
    for (const SeedCase& c : SeedCases) {
        WordSource source("no-such-file");
        source.SeedRandom(c.Seed);
        for (int expected : c.First) {
            EXPECT_EQ(source.RandomNumber(), expected) << "seed " << c.Seed;
        }
    }
}

// 12:03:04 seeds with 12 * 100 + 3 * 10 + 4 = 1234, whose sequence starts 3558, 1960.
TEST(RandomNumber, startWordSourceSeedsFromTheTimeAndSkipsIntoAnOpenFileOnly) {
    WordSource closed("no-such-file");
    closed.StartWordSource(12, 3, 4);
    EXPECT_EQ(closed.RandomNumber(), 3558) << "no skip may be drawn without a file";

    // The start skip goes to byte 3558 % 10240 = 3558; the line read then draws 1960 and skips
    // 1960 % 80 = 40 more, so the first line starts at byte 3598.
    TempDir dir;
    std::string text = std::string(3598, '-') + "MARK\n" + std::string(100, '-');
    WordSource open(dir.Write("KLAVIRUN.DAT", text));
    ASSERT_TRUE(open.OpenWordSource());
    open.StartWordSource(12, 3, 4);
    WordSource::Line line;
    ASSERT_TRUE(open.ReadRandomLine(line));
    EXPECT_STREQ(line.Text.data(), "MARK\n");
}

} // namespace
