// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's reviews: kept in the tutor's log without the game ever waiting, beside a tutor
// writing the same log, and told once when they could not be kept.
#include "lessons/ReviewWriter.h"

#include "ChildProcesses.h"
#include "ScratchDirectory.h"
#include "review/ReviewLog.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reviews are handed to a writer and the log file is then read back to see what was really kept. A
// review goes in through add, reaches the file by a flush or at the latest when the writer is
// destroyed, and a failed write is fetched afterwards with takeFailure. This helper makes entries
// whose time, record and grade the tests vary, so that each can be recognised among the others
// when the log is reloaded.
ReviewEntry review(std::int64_t time, std::uint16_t record, Grade grade = Grade::Good) {
    return {time, 0xABCD'0000ULL + record, record, Direction::TurkishShown, grade};
}

class ReviewWriterTest : public ::testing::Test {
protected:
    std::string path() const { return ReviewLog::besideDictionary(scratch.dictionary()); }
    // Loads through a new ReviewLog each time, so the comparison is with what is on disk and not
    // with anything a writer still holds in memory.
    std::vector<ReviewEntry> reloaded() const {
        ReviewLog log(path());
        log.load();
        return log.entries();
    }

    ScratchDirectory scratch;
};

TEST_F(ReviewWriterTest, everyReviewAddedIsInTheLogAfterAFlushAndAtTheEnd) {
    ReviewWriter writer(path());
    const std::vector<ReviewEntry> first{review(100, 1), review(101, 2, Grade::Again)};
    for (const ReviewEntry& entry : first) {
        EXPECT_TRUE(writer.add(entry));
    }
    writer.flush();
    EXPECT_EQ(reloaded(), first) << "the tutor reads them as its own";

    std::vector<ReviewEntry> all = first;
    {
        // The inner scope matters: its end destroys this writer, and that alone must bring records
        // 3 to 299 into the file before the reload. The first writer is still open on the same log
        // meanwhile.
        ReviewWriter another(path());
        for (std::uint16_t record = 3; record < 300; ++record) {
            all.push_back(review(100 + record, record));
            EXPECT_TRUE(another.add(all.back()));
        }
    }
    EXPECT_EQ(reloaded(), all) << "nothing is lost when the writer ends without a flush";
    EXPECT_EQ(writer.takeFailure(), std::nullopt);
}

TEST_F(ReviewWriterTest, aTutorAndAGameWritingTheLogAtOnceLoseNothing) {
    constexpr std::uint16_t EACH = 200;
    const bool ran = runAtOnceInChildren({
        [&] {
            ReviewWriter game(path());
            for (std::uint16_t record = 1; record <= EACH; ++record) {
                // The game hands over reviews singly and flushes after each 20, while the tutor
                // appends one entry at a time, so the two kinds of write can interleave.
                game.add(review(1000 + record, record));
                if (record % 20 == 0) {
                    game.flush();
                }
            }
        },
        [&] {
            ReviewLog tutor(path());
            tutor.load();
            for (std::uint16_t record = 1; record <= EACH; ++record) {
                const ReviewEntry entry = review(5000 + record, record, Grade::Hard);
                tutor.append({&entry, 1});
            }
        },
    });
    ASSERT_TRUE(ran);
    const std::vector<ReviewEntry> entries = reloaded();
    EXPECT_EQ(entries.size(), 2u * EACH);
    for (std::uint16_t record = 1; record <= EACH; ++record) {
        // Times from 1001 and from 5001 keep the two sides' entries distinct, so a count of
        // exactly 1 shows a lost review as 0 and a doubled one as 2. The total of 400 rules out
        // stray entries.
        EXPECT_EQ(std::ranges::count(entries, review(1000 + record, record)), 1);
        EXPECT_EQ(std::ranges::count(entries, review(5000 + record, record, Grade::Hard)), 1);
    }
}

TEST_F(ReviewWriterTest, aLogThatCannotBeWrittenIsToldOnceAndTheAnswersStillTakeNoTime) {
    const std::string unwritable =
        (scratch.path() / "no-such-folder" / "VOCARIN.DAT.reviews").string();
    ReviewWriter writer(unwritable);
    // Accepting the review says nothing about storing it: add returns true although the folder
    // does not exist. The flush has to come before takeFailure, so that the write has been tried
    // by then.
    EXPECT_TRUE(writer.add(review(100, 1)));
    writer.flush();
    const std::optional<std::string> failure = writer.takeFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("no-such-folder"), std::string::npos) << *failure;
    EXPECT_EQ(writer.takeFailure(), std::nullopt) << "told once";
}

} // namespace
