// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/GameState.h"
#include "engine/WordSource.h"
#include "tests/FixtureFiles.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>

// What a player can do to the word file while the game runs, or name as the word file: the
// game must keep going without crashing, hanging or growing.

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Draws words for a while; every word drawn must fit a slot.
void DrawFor(WordSource& source, int draws) {
    for (int i = 0; i < draws; ++i) {
        if (const char* word = source.NextWord({})) {
            ASSERT_LT(std::strlen(word), static_cast<std::size_t>(SlotTextSize));
        }
    }
}

} // namespace

// The stream may still hand out words it had buffered, then the search finds the file empty.
TEST(WordFileFaults, truncatedWhileTheGameRunsSoonGivesNoWord) {
    TempDir dir;
    const std::string path = dir.Write("KLAVIRUN.DAT", Repeat("keyboard monitor printer\n", 400));
    WordSource source(path);
    ASSERT_TRUE(source.OpenWordSource());
    source.StartWordSource(1, 2, 3);
    ASSERT_NE(source.NextWord({}), nullptr);
    std::filesystem::resize_file(path, 0);
    int draws = 0;
    while (source.NextWord({}) != nullptr && draws < 500) {
        ++draws;
    }
    EXPECT_LT(draws, 500);
    EXPECT_EQ(source.NextWord({}), nullptr);
}

TEST(WordFileFaults, binaryGarbageNeverYieldsAnOversizedWord) {
    std::mt19937 random(7);
    std::string bytes(256 * 1024, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", bytes));
    ASSERT_TRUE(source.OpenWordSource());
    source.StartWordSource(4, 5, 6);
    DrawFor(source, 2000);
}

// A sparse file reads as NUL bytes: not text, told at the first search without reading the
// file through, and the file's size must not show in the memory used.
TEST(WordFileFaults, fourGigabyteSparseFileGivesNoWordAtOnceAndInFlatMemory) {
    TempDir dir;
    const std::string path = dir.PathOf("KLAVIRUN.DAT");
    { std::ofstream create(path); }
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
    WordSource source(path);
    ASSERT_TRUE(source.OpenWordSource());
    source.StartWordSource(7, 8, 9);
    const long before = PeakKilobytes();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(source.NextWord({}), nullptr);
    }
    EXPECT_TRUE(source.NoUsableWordInFile());
    EXPECT_LT(PeakKilobytes() - before, 1024);
}

TEST(WordFileFaults, directoryNamedLikeTheWordFileIsNoWordFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.PathOf("KLAVIRUN.DAT"));
    WordSource source(dir.PathOf("KLAVIRUN.DAT"));
    EXPECT_FALSE(source.OpenWordSource());
    EXPECT_EQ(source.NextWord({}), nullptr);
}
