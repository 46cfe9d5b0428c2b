// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictionaryTestSupport.h"

#include <string>
#include <vector>

namespace {

// Enough records to cross several read-ahead windows, with a partial record at the end.
std::string numberedRecords(int count) {
    std::string content;
    for (int i = 1; i <= count; ++i) {
        content += recordBytes("1 ", "T" + std::to_string(i), "E" + std::to_string(i));
    }
    return content;
}

// Walks from record 1 the way the title screen does and returns the Turkish words read.
std::vector<std::string> walk(DictionaryFile& dictionary) {
    std::vector<std::string> words;
    dictionary.readAt(1);
    while (!dictionary.atEnd()) {
        const auto word = dictionary.turkish();
        words.emplace_back(word.substr(0, word.find(' ')));
        dictionary.readNext();
    }
    return words;
}

using Walk = DictionaryTest;

TEST_F(Walk, readsEveryRecordInOrderAcrossManyWindows) {
    writeBytes(numberedRecords(3000) + "7 PARTIAL");
    DictionaryFile dictionary(path());
    dictionary.open();
    const auto words = walk(dictionary);
    ASSERT_EQ(words.size(), 3000U);
    for (int i = 1; i <= 3000; ++i) {
        ASSERT_EQ(words[static_cast<std::size_t>(i - 1)], "T" + std::to_string(i));
    }
    EXPECT_EQ(dictionary.lessonNumber(), 7); // the partial record's bytes, read as they come
}

// Runs of a read-ahead at a time give the same whole records, and leave the walk where
// readNext would: on the last record of the run, the partial one reached only as the end.
TEST_F(Walk, runsOfRecordsGiveEveryWholeRecordOnceAndKeepTheWalkInStep) {
    const std::string whole = numberedRecords(4000);
    writeBytes(whole + "7 PARTIAL");
    DictionaryFile dictionary(path());
    dictionary.open();
    std::string read;
    int runs = 0;
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        read.append(run.data(), run.size());
        ++runs;
        EXPECT_EQ(dictionary.turkish(), std::string_view(run.data() + run.size() - 32, 16));
    }
    EXPECT_EQ(read, whole);
    EXPECT_GT(runs, 1);
    EXPECT_TRUE(dictionary.atEnd());
    dictionary.readAt(3999);
    EXPECT_EQ(dictionary.readNextRun().size(), std::size_t{RECORD_LENGTH});
    EXPECT_EQ(dictionary.turkish().substr(0, 5), "T4000");
}

using WalkAndWrite = ManyWritesTest;

// The editor reads record r, may write it back, and reads r + 1.
TEST_F(WalkAndWrite, recordsWrittenDuringAWalkAreReadBackAsWritten) {
    writeBytes(numberedRecords(2500));
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.readAt(1);
    for (std::int32_t r = 1; !dictionary.atEnd(); dictionary.readAt(++r)) {
        if (r % 3 == 0) {
            dictionary.blankRecord();
            dictionary.writeAt(r);
        }
        if (r == 1500) { // a record ahead of the walk
            dictionary.setTurkish("AHEAD");
            dictionary.writeAt(1600);
        }
    }
    const auto words = walk(dictionary);
    ASSERT_EQ(words.size(), 2500U);
    EXPECT_EQ(words[2], "");
    EXPECT_EQ(words[3], "T4");
    EXPECT_EQ(words[1599], "AHEAD");
    DictionaryFile other(path());
    other.open();
    EXPECT_EQ(walk(other), words);
}

TEST_F(Walk, aWalkFromRecordOneSeesWhatAnotherTutorAppendedMeanwhile) {
    writeBytes(numberedRecords(5));
    DictionaryFile first(path());
    DictionaryFile second(path());
    first.open();
    second.open();
    EXPECT_EQ(walk(first).size(), 5U);

    second.setLesson(1);
    second.setTurkish("NEW");
    second.setEnglish("YENI");
    second.writeAt(second.findAppendRecord());
    const auto words = walk(first);
    ASSERT_EQ(words.size(), 6U);
    EXPECT_EQ(words.back(), "NEW");
}

TEST_F(Walk, recordsAppendedAfterTheEndWasReachedAreReadOnward) {
    writeBytes(numberedRecords(4));
    DictionaryFile dictionary(path());
    dictionary.open();
    walk(dictionary);
    const auto append = dictionary.findAppendRecord();
    dictionary.setTurkish("BIR");
    dictionary.writeAt(append);
    dictionary.setTurkish("IKI");
    dictionary.writeAt(append + 1);
    dictionary.readAt(append);
    EXPECT_EQ(dictionary.turkish(), "BIR             ");
    dictionary.readNext();
    EXPECT_EQ(dictionary.turkish(), "IKI             ");
    dictionary.readNext();
    EXPECT_TRUE(dictionary.atEnd());
}

} // namespace
