// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Imports through the real program under races and faults: two at once, a disk that fills in
// the middle of an import, and an input whose line never ends.
#include "ChildProcesses.h"
#include "ProgramRun.h"
#include "TutorUnderTest.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>

namespace faults {
namespace {

// Enough pairs for several batches of appends.
constexpr int PAIRS = 3000;

std::string tableOf(int pairs) {
    std::string table;
    for (int n = 1; n <= pairs; ++n) {
        table += "9\tW" + std::to_string(n) + "\tX\n";
    }
    return table;
}

// Each appended record is whole, and none is there twice.
void expectWholeDistinctRecords(const std::string& bytes, std::size_t records) {
    ASSERT_EQ(bytes.size(), records * 34);
    std::set<std::string> seen;
    for (std::size_t at = 0; at < bytes.size(); at += 34) {
        EXPECT_TRUE(seen.insert(bytes.substr(at, 34)).second) << bytes.substr(at, 34);
    }
}

bool canTrace() {
    return runsCleanly({"strace", "-f", "-o", "/dev/null", "true"});
}

// strace slows or fails a system call.
std::vector<std::string> tracing(const std::string& inject) {
    const std::string call = inject.substr(0, inject.find(':'));
    return {"strace", "-f", "-o", "/dev/null", "-e", "trace=" + call, "-e", "inject=" + inject};
}

// LeakSanitizer cannot run under a tracer.
const std::vector<std::string> NO_LEAK_CHECK = {"ASAN_OPTIONS=detect_leaks=0"};

int addedBy(const std::string& summary) {
    const auto at = summary.find("added ");
    return at == std::string::npos ? -1 : std::stoi(summary.substr(at + 6));
}

// Each checks the file as it is when it appends, so the second adds what the first has not.
// Slowed syncs keep both appending at once.
TEST(ImportRace, twoImportsOfOneFileAtOnceAddEachPairOnce) {
    ScratchDirectory directory;
    const std::string before = record("1", "EV", "HOUSE");
    writeFile(directory.dictionary(), before);
    writeFile(directory.path() / "pairs.tsv", tableOf(PAIRS));
    const std::vector<std::string> args = {"--import", (directory.path() / "pairs.tsv").string(),
                                           directory.dictionary().string()};
    std::vector<ProgramRun> runs;
    std::vector<pid_t> started;
    for (const char* name : {"first", "second"}) {
        fs::create_directory(directory.path() / name);
        runs.push_back({args, directory.path() / name, NO_LEAK_CHECK, ""});
    }
    const auto wrapper =
        canTrace() ? tracing("fdatasync:delay_exit=30000") : std::vector<std::string>{};
    for (const ProgramRun& run : runs) {
        started.push_back(startProgram(run, wrapper));
    }
    int added = 0;
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const ProgramResult result = finishProgram(started[n], runs[n]);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(addedBy(result.err), -1) << result.err;
        added += addedBy(result.err);
    }
    EXPECT_EQ(added, PAIRS);
    expectWholeDistinctRecords(fileBytes(directory.dictionary()), PAIRS + 1);
}

struct AppendFault {
    const char* name;
    bool traced;        // the fault is injected by strace
    std::string inject; // strace's injection, or the file size limit
    std::string report; // standard error after the lines of problems
};

const std::string NOTHING_KEPT =
    "VOCARINP: nothing of the import was kept; the same import again adds its 3000 new pairs\n";

// The one append of the import fails in its write or its sync (the journal's comes first), or
// reaches a size limit in the middle of a record: nothing of it stays.
const AppendFault APPEND_FAULTS[] = {
    {"DiskFullOnWriting", true, "pwrite64:error=ENOSPC:when=1",
     "VOCARINP: Disk full (appending at record 2: no space left on the disk)\n" + NOTHING_KEPT},
    {"InputOutputErrorOnSyncing", true, "fdatasync:error=EIO:when=2",
     "VOCARINP: Path/File access error (appending at record 2: input/output error)\n" +
         NOTHING_KEPT},
    {"FileSizeLimit", false, std::to_string(34 * 1500 + 14),
     "VOCARINP: Disk full (appending at record 2: the file is as large as it may be)\n" +
         NOTHING_KEPT},
};

TEST(ImportFault, aFailedAppendKeepsNothingAndTheSameImportAgainAddsEveryPair) {
    for (const AppendFault& fault : APPEND_FAULTS) {
        SCOPED_TRACE(fault.name);
        if (fault.traced && !canTrace()) {
            GTEST_SKIP() << "strace cannot trace";
        }
        ScratchDirectory directory;
        const std::string before = record("1", "EV", "HOUSE");
        writeFile(directory.dictionary(), before);
        writeFile(directory.path() / "pairs.tsv", tableOf(PAIRS));
        const ProgramRun run{{"--import", "pairs.tsv"}, directory.path(), NO_LEAK_CHECK, ""};
        const ProgramResult result =
            runProgram(run, fault.traced ? tracing(fault.inject)
                                         : withFileSizeLimit(std::stoul(fault.inject)));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, fault.report + "VOCARINP: read 3000, added 0, already present 0, "
                                             "skipped 0\n");
        EXPECT_EQ(fileBytes(directory.dictionary()), before);
        EXPECT_FALSE(fs::exists(directory.dictionary().string() + ".journal"));

        const ProgramResult again =
            runProgram({{"--import", "pairs.tsv"}, directory.path(), {}, ""});
        EXPECT_EQ(again.err, "VOCARINP: read 3000, added 3000, already present 0, skipped 0\n");
        expectWholeDistinctRecords(fileBytes(directory.dictionary()), 1 + PAIRS);
    }
}

// Killed at any moment, an import of 30,000 rows leaves all of its pairs or, once the next
// program has opened the dictionary, none: never a part. The moments are a seeded list spread
// over the time an import takes, so that some fall in its one append.
TEST(ImportFault, anImportKilledAtAnyMomentIsAllOrNothingOnceTheDictionaryIsOpenedAgain) {
    constexpr int ROWS = 30000;
    ScratchDirectory directory;
    const std::string before = record("1", "EV", "HOUSE");
    writeFile(directory.path() / "pairs.tsv", tableOf(ROWS));
    const ProgramRun import{{"--import", "pairs.tsv"}, directory.path(), {}, ""};
    writeFile(directory.dictionary(), before);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runProgram(import).exitCode, 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    const std::string all = fileBytes(directory.dictionary());
    std::mt19937 moments(34);
    int undone = 0;
    for (int kill = 0; kill < 16; ++kill) {
        writeFile(directory.dictionary(), before);
        const auto at = std::chrono::duration_cast<std::chrono::microseconds>(whole) *
                        std::uniform_real_distribution<double>(0.2, 1.1)(moments);
        const pid_t importer = startProgram(import);
        std::this_thread::sleep_for(at);
        ::kill(importer, SIGKILL);
        finishProgram(importer, import);
        // The tutor's export opens the dictionary as every program does.
        const ProgramResult opened = runProgram({{"--export", "-"}, directory.path(), {}, ""});
        const std::string after = fileBytes(directory.dictionary());
        EXPECT_TRUE(after == before || after == all) << after.size() / 34 << " records";
        const bool told =
            opened.err.find("was interrupted; nothing of it was kept: run it again") !=
            std::string::npos;
        undone += told ? 1 : 0;
        EXPECT_TRUE(!told || after == before) << opened.err;
        EXPECT_FALSE(fs::exists(directory.dictionary().string() + ".journal"));
    }
    RecordProperty("undone", undone);
}

// /dev/zero is one line that never ends: the import stops at the limit of a line, at once.
TEST(ImportFault, anEndlessLineIsReportedAndTheRestLeftUnread) {
    ScratchDirectory directory;
    writeFile(directory.dictionary(), record("1", "EV", "HOUSE"));
    fs::create_symlink("/dev/zero", directory.path() / "zero.csv");
    const ProgramResult result =
        runProgram({{"--import", "zero.csv"}, directory.path(), {}, ""}, {"timeout", "60"});
    EXPECT_EQ(result.exitCode, 1) << "timeout ends it with 124";
    EXPECT_EQ(result.err,
              "VOCARINP: nothing written: the input holds zero bytes, as UTF-16 without a byte "
              "order mark does: --encoding UTF-16LE (or UTF-16BE) reads it\n"
              "VOCARINP: read 0, added 0, already present 0, skipped 0\n");
    EXPECT_EQ(fileBytes(directory.dictionary()), record("1", "EV", "HOUSE"));
}

} // namespace
} // namespace faults
