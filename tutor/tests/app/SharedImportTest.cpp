// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An import while a real tutor adds pairs to the same dictionary.
#include "ProgramRun.h"
#include "TutorUnderTest.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace faults {
namespace {

// Enough pairs for an append that takes a moment.
constexpr int IMPORTED_PAIRS = 2500;
constexpr int TYPED_PAIRS = 6;
// The tutor's first save waits for the lock until the import lets go of it, which on a busy
// machine can be longer than a screen normally takes.
constexpr auto IMPORT_TIME = 60s;

// The pair was saved and the screen asks for the next one. A tutor that waited for the lock
// says so above the screen, which moves it down a row, so no row is pinned here.
bool readyForNextPair(const PseudoTerminal& terminal) {
    const std::string screen = terminal.screenText();
    return screen.find("Enter word in Turkish, or blank return to save and exit.") !=
               std::string::npos &&
           screen.find("Enter the corresponding English word for ") == std::string::npos;
}

std::vector<std::string> recordsOf(const std::string& bytes) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at < bytes.size(); at += 34) {
        records.push_back(bytes.substr(at, 34));
    }
    std::sort(records.begin(), records.end());
    return records;
}

// The tutor finds its append position before the import starts, adds pairs while it runs and
// after it has ended: each of its pairs must go after the records the import wrote meanwhile.
TEST(SharedImport, anImportAndATutorAddingAtOnceBothKeepEveryPair) {
    ScratchDirectory directory;
    const std::string before = record("1", "EV", "HOUSE");
    writeFile(directory.dictionary(), before);
    std::string table;
    std::vector<std::string> expected{before};
    for (int n = 1; n <= IMPORTED_PAIRS; ++n) {
        table += "9\tW" + std::to_string(n) + "\tX\n";
        expected.push_back(record("9", "W" + std::to_string(n), "X"));
    }
    writeFile(directory.path() / "pairs.tsv", table);

    PseudoTerminal terminal(25, 80);
    startTutor(terminal, directory.path());
    openAddingScreen(terminal, "2");

    const ProgramRun import{{"--import", "pairs.tsv"}, directory.path(), {}, ""};
    const pid_t importer = startProgram(import);
    // The tutor types once the import is appending, so that their writes meet.
    ASSERT_TRUE(waitFor(
        terminal, [&] { return fileBytes(directory.dictionary()).size() > before.size(); },
        IMPORT_TIME));
    for (int n = 1; n <= TYPED_PAIRS; ++n) {
        const std::string word = "T" + std::to_string(n);
        terminal.send(word + "\r");
        ASSERT_TRUE(waitForText(terminal, "Enter the corresponding English word for " + word));
        terminal.send("Y\r");
        ASSERT_TRUE(waitFor(
            terminal, [&] { return readyForNextPair(terminal); }, IMPORT_TIME))
            << terminal.screenText();
        expected.push_back(record("2", word, "Y"));
    }
    const ProgramResult imported = finishProgram(importer, import);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    const std::string pairs = std::to_string(IMPORTED_PAIRS);
    EXPECT_EQ(imported.err,
              "VOCARINP: read " + pairs + ", added " + pairs + ", already present 0, skipped 0\n");
    ASSERT_TRUE(addPair(terminal, "SON", "LAST")) << terminal.screenText();
    expected.push_back(record("2", "SON", "LAST"));

    terminal.send("\r");
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    quitAtTitle(terminal);

    std::sort(expected.begin(), expected.end());
    const std::string after = fileBytes(directory.dictionary());
    EXPECT_EQ(after.size() % 34, 0U);
    EXPECT_EQ(recordsOf(after), expected);
}

// An import reads and checks its whole input before it takes the lock, so a tutor saving
// while a slow input still comes in (a pipe, here a FIFO the test feeds) waits for nothing, and
// the import's pairs then go in after the tutor's, in one piece.
TEST(SharedImport, aTutorSavingDuringASlowImportWaitsOnlyForItsOneAppend) {
    ScratchDirectory directory;
    const std::string before = record("1", "EV", "HOUSE");
    writeFile(directory.dictionary(), before);
    const fs::path fifo = directory.path() / "pairs.tsv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string imported;
    std::string table;
    for (int n = 1; n <= IMPORTED_PAIRS; ++n) {
        table += "9\tW" + std::to_string(n) + "\tX\n";
        imported += record("9", "W" + std::to_string(n), "X");
    }

    PseudoTerminal terminal(25, 80);
    startTutor(terminal, directory.path());
    openAddingScreen(terminal, "2");
    const ProgramRun import{{"--import", "pairs.tsv"}, directory.path(), {}, ""};
    const pid_t importer = startProgram(import);
    FILE* feed = std::fopen(fifo.c_str(), "w"); // waits for the import to open it
    ASSERT_NE(feed, nullptr);
    const std::size_t half = table.size() / 2;
    ASSERT_EQ(std::fwrite(table.data(), 1, half, feed), half);
    std::fflush(feed);

    terminal.send("SON\r");
    ASSERT_TRUE(waitForText(terminal, "Enter the corresponding English word for SON"));
    terminal.send("LAST\r");
    ASSERT_TRUE(waitFor(terminal, [&] { return readyForNextPair(terminal); }))
        << terminal.screenText();
    EXPECT_EQ(fileBytes(directory.dictionary()), before + record("2", "SON", "LAST"))
        << "saved at once; the import has appended nothing yet";

    ASSERT_EQ(std::fwrite(table.data() + half, 1, table.size() - half, feed), table.size() - half);
    std::fclose(feed);
    const ProgramResult result = finishProgram(importer, import);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    terminal.send("\r");
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    quitAtTitle(terminal);
    EXPECT_EQ(fileBytes(directory.dictionary()), before + record("2", "SON", "LAST") + imported);
}

} // namespace
} // namespace faults
