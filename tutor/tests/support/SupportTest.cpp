// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The helpers other tests stand on: a fault here would let those tests pass on a wrong fixture
// or leave files behind.
#include "PseudoTerminal.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Others may read and enter it: tests that drop root run the tutor there as nobody.
TEST(ScratchDirectory, isNewReachableAndGoneAfterwardsEvenWhenATestTookItsRightsAway) {
    fs::path kept;
    {
        ScratchDirectory first;
        const ScratchDirectory second;
        kept = first.path();
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(fs::is_empty(first.path()));
        EXPECT_EQ(fs::status(first.path()).permissions() & fs::perms::all,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec);
        EXPECT_EQ(first.dictionary(), first.path() / "VOCARIN.DAT");

        writeFile(first.dictionary(), "7 ");
        fs::permissions(first.path(), fs::perms::none);
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(StoredFiles, recordsCutAndPadEachFieldToItsWidth) {
    const struct {
        const char* lesson;
        const char* turkish;
        const char* english;
        const char* stored;
    } cases[] = {
        {"7", "EV", "HOUSE", "7 EV              HOUSE           "},
        {"12", "", "", "12                                "},
        {"123", "ABCDEFGHIJKLMNOPQ", "abcdefghijklmnopq", "12ABCDEFGHIJKLMNOPabcdefghijklmnop"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record(c.lesson, c.turkish, c.english), c.stored) << c.lesson;
    }
}

TEST(StoredFiles, writtenBytesReadBackWhole) {
    const ScratchDirectory scratch;
    const std::string bytes("A\0\r\n\xFF", 5); // a NUL, a line end and a high byte survive
    writeFile(scratch.dictionary(), bytes);
    EXPECT_EQ(fileBytes(scratch.dictionary()), bytes);
    writeFile(scratch.dictionary(), "B");
    EXPECT_EQ(fileBytes(scratch.dictionary()), "B") << "the old content must go";
    EXPECT_EQ(fileBytes(scratch.path() / "missing"), "");
}

TEST(StoredFiles, aFixtureThatCannotBeWrittenStopsTheTest) {
    const ScratchDirectory scratch;
    EXPECT_THROW(writeFile(scratch.path() / "no" / "such" / "file", "x"), std::runtime_error);
}

TEST(PseudoTerminal, waitUntilReadsOutputWhileItWaitsAndGivesUpAtTheTimeout) {
    const ScratchDirectory scratch;
    PseudoTerminal terminal(5, 80);
    terminal.start({"sh", "-c", "sleep 0.2; pwd; sleep 5"}, scratch.path().string());
    EXPECT_TRUE(terminal.waitUntil([&] { return !terminal.rowText(1).empty(); }));
    EXPECT_EQ(fs::path(terminal.rowText(1)), fs::canonical(scratch.path()))
        << "the program did not start in the directory it was given";

    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(terminal.waitUntil([] { return false; }, 100ms));
    EXPECT_GE(std::chrono::steady_clock::now() - before, 100ms);
}

} // namespace
