// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An import while a real tutor adds pairs to the same dictionary.
#include "ProgramRun.h"
#include "TutorUnderTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace faults {
namespace {

// The import appends in batches under one lock each: enough pairs for several batches, so that
// the tutor's saves may fall between them.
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

// Each batch of a long import holds the lock through a slow sync; between batches it lets a
// waiting tutor in, so the tutor's pair lands among the import's records, not after them all.
TEST(SharedImport, aTutorSavingDuringASlowImportWaitsForABatchNotTheWholeImport) {
    if (!runsCleanly({"strace", "-f", "-o", "/dev/null", "true"})) {
        GTEST_SKIP() << "strace cannot trace";
    }
    constexpr int BATCHES = 16; // of 1024 pairs, each synced in 250 ms: four seconds at least
    ScratchDirectory directory;
    const std::string before = record("1", "EV", "HOUSE");
    writeFile(directory.dictionary(), before);
    std::string table;
    for (int n = 1; n <= BATCHES * 1024; ++n) {
        table += "9\tW" + std::to_string(n) + "\tX\n";
    }
    writeFile(directory.path() / "pairs.tsv", table);

    PseudoTerminal terminal(25, 80);
    startTutor(terminal, directory.path());
    openAddingScreen(terminal, "2");
    // LeakSanitizer cannot run under a tracer.
    const ProgramRun import{
        {"--import", "pairs.tsv"}, directory.path(), {"ASAN_OPTIONS=detect_leaks=0"}, ""};
    const pid_t importer =
        startProgram(import, {"strace", "-f", "-o", "/dev/null", "-e", "trace=fdatasync", "-e",
                              "inject=fdatasync:delay_exit=250000"});
    ASSERT_TRUE(waitFor(
        terminal, [&] { return fileBytes(directory.dictionary()).size() > before.size(); },
        IMPORT_TIME));
    terminal.send("SON\r");
    ASSERT_TRUE(waitForText(terminal, "Enter the corresponding English word for SON"));
    const std::size_t importedBefore = fileBytes(directory.dictionary()).size() / 34 - 1;
    terminal.send("LAST\r");
    ASSERT_TRUE(waitFor(
        terminal, [&] { return readyForNextPair(terminal); }, IMPORT_TIME))
        << terminal.screenText();
    const ProgramResult imported = finishProgram(importer, import);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    terminal.send("\r");
    ASSERT_TRUE(waitForText(terminal, COMMAND_LINE)) << terminal.screenText();
    quitAtTitle(terminal);

    const std::string after = fileBytes(directory.dictionary());
    ASSERT_EQ(after.size(), (2U + BATCHES * 1024) * 34);
    const auto at = after.find(record("2", "SON", "LAST"));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at % 34, 0U);
    // The batch under way when the tutor saved, and perhaps the next, which it may just miss.
    const std::size_t importedFirst = at / 34 - 1;
    EXPECT_LE(importedFirst, importedBefore + 2 * 1024) << "the tutor's pair waited for more";
    EXPECT_LT(importedFirst, BATCHES * 1024U) << "the tutor's pair waited for the whole import";
}

} // namespace
} // namespace faults
