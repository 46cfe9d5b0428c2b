// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys file: games appended and read back per word list, damaged lines skipped, a full disk
// survived; and what the kept games say about the player's letters.
#include "engine/KeysFile.h"

#include "dictionary/DictionaryMessages.h"
#include "dictionary/PosixFile.h"
#include "engine/KeyStats.h"
#include "tests/FixtureFiles.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

const std::string ListOne = "/home/ann/words/list one.txt";
const std::string ListTwo = "/home/ann/KLAVIRUN.DAT";

// A game in which ğ was meant `meant` times and missed `missed` of them (typed as g), with the
// pair ağ taking pairMs each time it was typed right.
KeptKeys Game(const std::string& when, const std::string& list, int meant, int missed,
              int pairMs = 300) {
    KeyTally tally;
    tally.Letter(U'a')->Right = meant;
    LetterCount* g = tally.Letter(U'ğ');
    g->Right = meant - missed;
    g->Wrong = missed;
    if (missed > 0) {
        tally.Confused(U'ğ', U'g')->Count = missed;
    }
    tally.Letter(U'x')->Extra = 1;
    PairCount* pair = tally.Pair(U'a', U'ğ');
    pair->Seen = meant;
    pair->Missed = missed;
    pair->Timed = meant - missed;
    pair->TotalMs = static_cast<std::int64_t>(pairMs) * (meant - missed);
    return KeepTally(tally, when, list);
}

TEST(KeysFile, gamesReadBackInOrderForTheirOwnWordListOnly) {
    TempDir dir;
    const std::string path = dir.PathOf("data/klavirun/keys"); // directories made on demand
    AppendKeys(path, Game("2026-12-01 09:15:00", ListOne, 10, 3, 250));
    AppendKeys(path, Game("2026-12-01 09:20:00", ListTwo, 8, 0));
    AppendKeys(path, Game("2026-12-01 09:30:00", ListOne, 12, 1));
    const auto one = ReadKeys(path, ListOne);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].When, "2026-12-01 09:15:00");
    EXPECT_EQ(one[0].WordList, ListOne);
    EXPECT_EQ(FormatKeys(one[0]), FormatKeys(Game("2026-12-01 09:15:00", ListOne, 10, 3, 250)));
    ASSERT_EQ(one[0].Letters.size(), 3u); // a, x and ğ in code point order
    EXPECT_EQ(one[0].Letters[2].Letter, U'ğ');
    EXPECT_EQ(one[0].Letters[2].Wrong, 3);
    ASSERT_EQ(one[0].Confusions.size(), 1u);
    EXPECT_EQ(one[0].Confusions[0].Typed, U'g');
    ASSERT_EQ(one[0].Pairs.size(), 1u);
    EXPECT_EQ(one[0].Pairs[0].TotalMs, 7 * 250);
    EXPECT_EQ(one[1].When, "2026-12-01 09:30:00");
    EXPECT_EQ(ReadKeys(path, ListTwo).size(), 1u);
    EXPECT_TRUE(ReadKeys(path, "/home/ann/words/list").empty()); // a full path, not a prefix
    const auto newest = ReadKeys(path, ListOne, 1);              // the last games of the list only
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].When, "2026-12-01 09:30:00");
}

TEST(KeysFile, damagedAndForeignLinesAreSkipped) {
    const std::string good = FormatKeys(Game("2026-12-01 09:15:00", ListOne, 10, 3));
    const std::string tail = "\t" + ListOne + "\t.";
    const std::vector<std::string> bad = {
        "klavirun-keys-2\t2026-12-01 09:15:00\t61:1,0,0,0\t\t" + tail, // a later layout
        "klavirun-result-1\t2026-12-01 09:15:00\tEasy\t15\t20\t30.5\t10.0" + tail,
        "klavirun-keys-1\t2026-13-01 9:15:00\t61:1,0,0,0\t\t" + tail,
        "klavirun-keys-1\t2026-12-01 09:15:00\t61:1,0,0\t\t" + tail,    // a count short
        "klavirun-keys-1\t2026-12-01 09:15:00\t61:1,0,0,-1\t\t" + tail, // negative
        "klavirun-keys-1\t2026-12-01 09:15:00\t0:1,0,0,0\t\t" + tail,   // NUL is no letter
        "klavirun-keys-1\t2026-12-01 09:15:00\t61:1,0,0,0  62:1,0,0,0\t\t" + tail,
        "klavirun-keys-1\t2026-12-01 09:15:00\t\t61>zz:1\t" + tail,
        "klavirun-keys-1\t2026-12-01 09:15:00\t\t\t61.62:1,0,1" + tail,
        "klavirun-keys-1\t2026-12-01 09:15:00\t\t\t\t" + ListOne + "\t", // no end mark
        "klavirun-keys-1\t2026-12-01 09:15:00\t\t\t\t\t.",               // no word list
        "",
    };
    std::string text = good + "\n";
    for (const std::string& line : bad) {
        EXPECT_FALSE(ParseKeys(line).has_value()) << line;
        text += line + "\n";
    }
    TempDir dir;
    const std::string path = dir.Write("keys", text + good + "\n");
    EXPECT_EQ(ReadKeys(path, ListOne).size(), 2u);
    // A game without a single letter is still a whole line.
    EXPECT_TRUE(ParseKeys(FormatKeys(KeepTally(KeyTally{}, "2026-12-01 09:15:00", ListOne))));
}

// A crash in the middle of a write leaves a line without its end, cut anywhere: it is skipped,
// also once the next game has started a line of its own after it.
TEST(KeysFile, aLineCutOffByACrashSpoilsOnlyItself) {
    const std::string whole = FormatKeys(Game("2026-12-01 09:15:00", ListOne, 10, 3)) + "\n";
    const std::string cut = FormatKeys(Game("2026-12-01 09:30:00", ListOne, 99, 9));
    for (std::size_t length = 1; length < cut.size(); ++length) {
        TempDir dir;
        const std::string path = dir.Write("keys", whole + cut.substr(0, length));
        EXPECT_EQ(ReadKeys(path, ListOne).size(), 1u) << length;
        AppendKeys(path, Game("2026-12-01 10:00:00", ListOne, 12, 1));
        const auto read = ReadKeys(path, ListOne);
        ASSERT_EQ(read.size(), 2u) << length;
        EXPECT_EQ(read[1].When, "2026-12-01 10:00:00");
    }
}

// A file size limit stands in for a full disk: the write stops part way.
TEST(KeysFile, aFullDiskLeavesTheEarlierLinesAsTheyWereAndSaysWhy) {
    TempDir dir;
    const std::string path = dir.PathOf("keys");
    AppendKeys(path, Game("2026-12-01 09:15:00", ListOne, 10, 3));
    const std::string before = ReadFile(path);

    std::optional<FileError> failure;
    {
        const FileSizeLimit full(before.size() + 10); // room for a few bytes of the next line
        try {
            AppendKeys(path, Game("2026-12-01 09:30:00", ListOne, 10, 3));
        } catch (const FileError& error) {
            failure = error;
        }
    }

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), DISK_FULL);
    EXPECT_EQ(failure->place(), "appending to " + path);
    EXPECT_EQ(ReadFile(path), before); // the part written is taken back
    AppendKeys(path, Game("2026-12-01 10:00:00", ListOne, 10, 3));
    EXPECT_EQ(ReadKeys(path, ListOne).size(), 2u);
}

TEST(KeysFile, aPlaceThatCannotBeWrittenIsReportedNotCreated) {
    TempDir dir;
    const std::string blocker = dir.Write("file", "x");
    const std::string path = blocker + "/klavirun/keys";
    try {
        AppendKeys(path, Game("2026-12-01 09:15:00", ListOne, 1, 0));
        ADD_FAILURE() << "appended under a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.place(), "making the directory " + blocker + "/klavirun");
    }
    EXPECT_TRUE(ReadKeys(path, ListOne).empty());
}

TEST(KeysFile, theFileLivesBesideTheResults) {
    EXPECT_EQ(KeysFilePath("/data", "/home/ann"), "/data/klavirun/keys");
    EXPECT_EQ(KeysFilePath(nullptr, "/home/ann"), "/home/ann/.local/share/klavirun/keys");
    EXPECT_EQ(KeysFilePath("relative", nullptr), "");
}

// Each letter counts over the last 50 games that used it: a letter mastered lately is no longer
// weak, however often it was missed long ago.
TEST(KeyStats, eachLetterCountsOverItsLastFiftyGames) {
    std::vector<KeptKeys> games;
    for (int i = 0; i < 60; ++i) {
        games.push_back(Game("2026-12-01 09:15:00", ListOne, 10, 5)); // half missed, long ago
    }
    for (int i = 0; i < 50; ++i) {
        games.push_back(Game("2026-12-02 09:15:00", ListOne, 10, 1));
    }
    const KeyStats stats(games);
    const LetterStats* g = stats.Find(U'ğ');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Games, 50);
    EXPECT_DOUBLE_EQ(g->MissRate(), 0.1);
    EXPECT_EQ(g->OftenTypedInstead, U'g');
    EXPECT_DOUBLE_EQ(g->MeanMs(), 300); // reached from a
    EXPECT_EQ(stats.Find(U'x')->Extra, 50);
    EXPECT_EQ(stats.Find(U'q'), nullptr);
}

// Games in which each letter was meant and missed as given, the same in every game, and reached
// from the letter before in the given time when it was typed right.
struct Meant {
    char32_t Letter;
    int Times, Missed;
    int Ms = 200;
};
KeyStats StatsOf(const std::vector<Meant>& letters, int games = 1) {
    KeyTally tally;
    for (const Meant& m : letters) {
        LetterCount* count = tally.Letter(m.Letter);
        count->Right = m.Times - m.Missed;
        count->Wrong = m.Missed;
        PairCount* pair = tally.Pair(U' ' + 1, m.Letter); // from "!" as the letter before
        pair->Seen = pair->Timed = m.Times - m.Missed;
        pair->TotalMs = static_cast<std::int64_t>(m.Ms) * pair->Timed;
    }
    return KeyStats(std::vector<KeptKeys>(static_cast<std::size_t>(games),
                                          KeepTally(tally, "2026-12-01 09:15:00", ListOne)));
}

std::vector<char32_t> LettersOf(const std::vector<LetterStats>& stats) {
    std::vector<char32_t> letters;
    for (const LetterStats& s : stats)
        letters.push_back(s.Letter);
    return letters;
}

// Ranked by a miss rate that weighs the evidence: 9 of 9 above 4 of 100, which a list cut at ten
// samples once left out; a letter never missed, or missed under half a per cent, is no weak
// letter.
TEST(KeyStats, theWeakestLettersAreRankedByTheMissRateTheEvidenceVouchesFor) {
    const KeyStats stats = StatsOf({{U'ä', 9, 9},
                                    {U'd', 100, 4},
                                    {U'k', 100, 4},
                                    {U'z', 1, 1},
                                    {U'e', 400, 0},
                                    {U'n', 400, 1}});
    EXPECT_EQ(LettersOf(stats.WeakestLetters(10)), (std::vector<char32_t>{U'ä', U'z', U'd', U'k'}));
    EXPECT_GT(stats.SureMissRate(*stats.Find(U'ä')), 0.6);
    EXPECT_LT(stats.SureMissRate(*stats.Find(U'z')), 0.3); // once is little evidence
    EXPECT_LT(stats.SureMissRate(*stats.Find(U'e')), stats.AverageMissRate());
    EXPECT_TRUE(KeyStats().WeakestLetters(10).empty());
}

// Each letter weighs by how much worse than the player's average it is, missed or slow: the keys
// missed every time weigh most, those missed about as often as any other next to nothing.
TEST(KeyStats, practiceWeighsEachLetterByHowMuchWorseThanTheAverageItIs) {
    const KeyStats stats = StatsOf({{U'b', 20, 20},
                                    {U'k', 20, 20},
                                    {U'g', 100, 2},
                                    {U'p', 100, 1},
                                    {U'e', 400, 0},
                                    {U't', 400, 0},
                                    {U's', 50, 0, 600}}); // never missed, but three times as slow
    const std::vector<PracticeLetter> letters = stats.LettersToPractise();
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].Letter, U'b');
    EXPECT_DOUBLE_EQ(letters[0].Weight, 1);
    EXPECT_EQ(letters[1].Letter, U'k');
    EXPECT_DOUBLE_EQ(letters[1].Weight, 1);
    EXPECT_EQ(letters[2].Letter, U's');
    EXPECT_GT(letters[2].Weight, 0);
    EXPECT_LT(letters[2].Weight, 0.5);
    EXPECT_EQ(stats.Weakness(*stats.Find(U'g')), 0);
    EXPECT_EQ(LettersOf(stats.SlowestLetters(10)), std::vector<char32_t>{U's'});
    EXPECT_TRUE(KeyStats().LettersToPractise().empty());
    EXPECT_TRUE(StatsOf({{U'e', 100, 0}}).LettersToPractise().empty());
}

TEST(KeyStats, theSlowestPairsComeFirst) {
    KeyTally tally;
    PairCount* th = tally.Pair(U't', U'h');
    th->Seen = th->Timed = 6;
    th->TotalMs = 6 * 412;
    PairCount* er = tally.Pair(U'e', U'r');
    er->Seen = er->Timed = 6;
    er->TotalMs = 6 * 150;
    PairCount* rare = tally.Pair(U'q', U'u');
    rare->Seen = rare->Timed = 1;
    rare->TotalMs = 900; // timed too rarely to judge
    const KeyStats stats(std::vector<KeptKeys>{KeepTally(tally, "2026-12-01 09:15:00", ListOne)});
    const auto pairs = stats.WeakestPairs(10);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].First, U't');
    EXPECT_DOUBLE_EQ(pairs[0].MeanMs(), 412);
}

} // namespace
