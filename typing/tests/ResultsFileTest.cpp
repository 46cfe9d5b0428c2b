// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The results file: lines appended and read back, damaged lines skipped, a full disk survived.
#include "app/ResultsFile.h"

#include "dictionary/DictionaryMessages.h"
#include "dictionary/PosixFile.h"
#include "tests/FixtureFiles.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The fields not named here keep their defaults; a test that needs accuracy, practice or lessons
// sets them on the result afterwards. The word list's path holds a space, so reading it back also
// shows that a space does not end a field.
GameResult Game(const std::string& when, int difficulty, double correctWpm) {
    return GameResult{.When = when,
                      .Difficulty = difficulty,
                      .WordList = "/home/ann/words/list one.txt",
                      .Missed = 15,
                      .Right = 20,
                      .Wpm = 30.5,
                      .CorrectWpm = correctWpm};
}

TEST(ResultsFile, appendedGamesReadBackInOrderWithEveryField) {
    TempDir dir;
    const std::string path = dir.PathOf("data/klavirun/results"); // directories made on demand
    AppendResult(path, Game("2026-12-01 09:15:00", 1400, 10.25));
    AppendResult(path, Game("2026-12-02 21:00:59", 300, 42));
    const std::vector<GameResult> read = ReadResults(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].When, "2026-12-01 09:15:00");
    EXPECT_EQ(read[0].Difficulty, 1400);
    EXPECT_EQ(read[0].WordList, "/home/ann/words/list one.txt");
    EXPECT_EQ(read[0].Missed, 15);
    EXPECT_EQ(read[0].Right, 20);
    EXPECT_DOUBLE_EQ(read[0].Wpm, 30.5);
    // 10.25 is held exactly in binary, so one decimal is a tie, and it goes to the even digit:
    // 10.2, not 10.3.
    EXPECT_DOUBLE_EQ(read[0].CorrectWpm, 10.2); // kept to one decimal, as shown
    EXPECT_EQ(read[1].Difficulty, 300);
    EXPECT_DOUBLE_EQ(read[1].CorrectWpm, 42.0);
}

// Accuracy, standard WPM and the mode came later, at the end of the line: lines kept before them
// still read, without them.
TEST(ResultsFile, laterFieldsReadBackAndOlderLinesStillRead) {
    TempDir dir;
    // The oldest form has nine fields, the tag first and the end mark "." last. Accuracy, standard
    // WPM and the mode go in before the end mark and make twelve; lessons and the way of playing
    // them make fourteen. A reader can thus tell the forms apart by their number of fields.
    const std::string older =
        "klavirun-result-1\t2026-11-30 20:00:00\tHard\t15\t12\t20.0\t8.0\t/a/KLAVIRUN.DAT\t.\n";
    const std::string path = dir.Write("results", older);
    GameResult game = Game("2026-12-01 09:15:00", 1400, 10);
    game.Accuracy = 93.25;
    game.StandardWpm = 31.04;
    game.Practice = true;
    AppendResult(path, game);
    game.Practice = false;
    AppendResult(path, game);
    game.WordList = "/home/ann/VOCARIN.DAT";
    game.Played = GameResult::Lessons{"1,3-5", PlayMode::EnglishToTurkish};
    AppendResult(path, game);
    // An empty lesson text is a valid value and must come back empty, yet a line whose lessons
    // field is blank is refused as damaged. The writer therefore has to put something in that
    // field which the reader turns back into "".
    game.Played = GameResult::Lessons{"", PlayMode::CopyTurkish};
    AppendResult(path, game);
    const auto read = ReadResults(path);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0].WordList, "/a/KLAVIRUN.DAT");
    EXPECT_FALSE(read[0].Accuracy);
    EXPECT_FALSE(read[0].StandardWpm);
    EXPECT_FALSE(read[0].Practice);
    EXPECT_EQ(read[1].WordList, "/home/ann/words/list one.txt");
    // The text 93.2 parses to the same double as the literal, so plain equality holds without a
    // tolerance.
    EXPECT_EQ(read[1].Accuracy, 93.2); // to one decimal, as shown
    EXPECT_EQ(read[1].StandardWpm, 31.0);
    EXPECT_TRUE(read[1].Practice);
    EXPECT_FALSE(read[2].Practice);
    EXPECT_FALSE(read[2].Played) << "a word list's game";
    EXPECT_EQ(read[3].Played, (GameResult::Lessons{"1,3-5", PlayMode::EnglishToTurkish}));
    EXPECT_EQ(read[4].Played, (GameResult::Lessons{"", PlayMode::CopyTurkish}));
}

// A tab separates fields and a line end closes the record, so either one written as it stands
// would break the line apart. Each becomes one space, which means the name read back may differ
// from the file's real name.
TEST(ResultsFile, aWordListNameWithTabsOrLineEndsStaysOnItsLine) {
    TempDir dir;
    const std::string path = dir.PathOf("results");
    GameResult odd = Game("2026-12-01 09:15:00", 700, 5);
    odd.WordList = "/tmp/a\tb\nc.txt";
    AppendResult(path, odd);
    AppendResult(path, Game("2026-12-01 09:20:00", 700, 6));
    const auto read = ReadResults(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].WordList, "/tmp/a b c.txt");
}

TEST(ResultsFile, damagedAndForeignLinesAreSkipped) {
    const std::string good = FormatResult(Game("2026-12-01 09:15:00", 1400, 10)) + "\n";
    struct Case {
        const char* Name;
        std::string Line;
    };
    // Most lines have a single fault. 1e300 is a finite number and still refused, so the figures
    // have an upper bound as well. The binary case gives its length, 11, because it begins with a
    // zero byte, at which a plain C string would end.
    const Case cases[] = {
        {"foreign text", "hello world\n"},
        {"another program's tag",
         "other-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t.\n"},
        {"date garbled", "klavirun-result-1\t2026-13-xx 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t.\n"},
        {"impossible date",
         "klavirun-result-1\t2026-13-45 99:99:00\tEasy\t15\t20\t1.0\t1.0\tx\t.\n"},
        {"30 February", "klavirun-result-1\t2026-02-30 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t.\n"},
        {"29 February of a common year",
         "klavirun-result-1\t2027-02-29 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t.\n"},
        {"impossible figure",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1e300\t1.0\tx\t.\n"},
        {"unknown difficulty",
         "klavirun-result-1\t2026-12-01 09:15:00\tHuge\t15\t20\t1.0\t1.0\tx\t.\n"},
        {"number with junk",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15x\t20\t1.0\t1.0\tx\t.\n"},
        {"negative count",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t-1\t20\t1.0\t1.0\tx\t.\n"},
        {"figure not finite",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\tnan\t1.0\tx\t.\n"},
        {"fields missing", "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t.\n"},
        {"no end mark", "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\n"},
        {"no word list", "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\t\t.\n"},
        {"empty line", "\n"},
        {"later fields half there",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t90.0\t.\n"},
        {"accuracy over 100", "klavirun-result-1\t2026-12-01 "
                              "09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t100.1\t9.0\tplain\t.\n"},
        {"unknown mode",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t90.0\t9.0\tfast\t.\n"},
        {"a field too many",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t90.0"
         "\t9.0\tplain\tplain\t.\n"},
        {"unknown way of playing lessons",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t90.0"
         "\t9.0\tplain\t1-3\tsideways\t.\n"},
        {"lessons left empty",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t90.0"
         "\t9.0\tplain\t\ttr-en\t.\n"},
        {"a field more than a lesson game's",
         "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t1.0\t1.0\tx\t90.0"
         "\t9.0\tplain\t1-3\ttr-en\ttr-en\t.\n"},
        {"binary bytes", std::string("\0\xff\xfe\t\t\t\t\t\t\t\n", 11)},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The good line after the bad one matters as much as the one before it: a count of 2 shows
        // that reading neither stops at the damage nor swallows the line that follows.
        const std::string path = dir.Write("results", good + c.Line + good);
        EXPECT_EQ(ReadResults(path).size(), 2u) << c.Name;
    }
}

// A crash in the middle of a write leaves a line without its end, cut anywhere: it is skipped,
// also once the next game has started a line of its own after it.
TEST(ResultsFile, aLineCutOffByACrashSpoilsOnlyItself) {
    const std::string whole = FormatResult(Game("2026-12-01 09:15:00", 1400, 10)) + "\n";
    const std::string cut = FormatResult(Game("2026-12-01 09:30:00", 1400, 99));
    // The longest cut lacks just the end mark. Without that mark a line cut inside the word list
    // would pass for a whole one, since a shortened path still looks like a path.
    for (std::size_t length = 1; length < cut.size(); ++length) {
        TempDir dir;
        const std::string path = dir.Write("results", whole + cut.substr(0, length));
        EXPECT_EQ(ReadResults(path).size(), 1u) << length;
        // The file does not end in a line end here, so the append must write one first. Otherwise
        // the new game would be joined to the cut text and lost with it.
        AppendResult(path, Game("2026-12-01 10:00:00", 1400, 12));
        const auto read = ReadResults(path);
        ASSERT_EQ(read.size(), 2u) << length;
        EXPECT_EQ(read[1].When, "2026-12-01 10:00:00");
    }
}

// A file size limit stands in for a full disk: the write stops part way.
TEST(ResultsFile, aFullDiskLeavesTheEarlierLinesAsTheyWereAndSaysWhy) {
    TempDir dir;
    const std::string path = dir.PathOf("results");
    AppendResult(path, Game("2026-12-01 09:15:00", 1400, 10));
    const std::string before = ReadFile(path);

    std::optional<FileError> failure;
    {
        // The limit holds for this block alone; it has to be gone before the append further down,
        // which must succeed.
        const FileSizeLimit full(before.size() + 10); // room for a few bytes of the next line
        try {
            AppendResult(path, Game("2026-12-01 09:30:00", 300, 50));
        } catch (const FileError& error) {
            // Copied out, so that the checks run once the limit has ended.
            failure = error;
        }
    }

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), DISK_FULL);
    EXPECT_EQ(failure->place(), "appending to " + path);
    EXPECT_EQ(ReadFile(path), before); // the part written is taken back
    AppendResult(path, Game("2026-12-01 10:00:00", 700, 20));
    // The first game and the last: the one that failed in between left nothing behind.
    EXPECT_EQ(ReadResults(path).size(), 2u);
}

TEST(ResultsFile, aPlaceThatCannotBeWrittenIsReportedNotCreated) {
    TempDir dir;
    // An ordinary file where a directory is needed makes the call fail for every user, even one
    // whom permissions would not stop.
    const std::string blocker = dir.Write("file", "x");
    const std::string path = blocker + "/klavirun/results";
    try {
        AppendResult(path, Game("2026-12-01 09:15:00", 1400, 1));
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "appended under a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.place(), "making the directory " + blocker + "/klavirun");
    }
    // Reading is milder than appending: a path that cannot be opened gives no results and no
    // exception.
    EXPECT_TRUE(ReadResults(path).empty());
}

// The data directory wins if it is an absolute path; unset, empty and relative values all fall
// back to .local/share under the home directory. The home directory must be absolute too, and with
// neither usable the path is empty, so callers have to expect "".
TEST(ResultsFile, theFileLivesUnderTheUsersDataDirectory) {
    struct Case {
        const char* DataHome;
        const char* Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/klavirun/results"},
        {nullptr, "/home/ann", "/home/ann/.local/share/klavirun/results"},
        {"", "/home/ann", "/home/ann/.local/share/klavirun/results"},
        {"relative/dir", "/home/ann",
         "/home/ann/.local/share/klavirun/results"}, // must be absolute
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    // A null pointer must not be streamed as a C string, hence the "(unset)" in its place.
    for (const Case& c : cases)
        EXPECT_EQ(ResultsFilePath(c.DataHome, c.Home), c.Expected)
            << (c.DataHome ? c.DataHome : "(unset)") << " " << (c.Home ? c.Home : "(unset)");
}

} // namespace
