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

// The fingerprint is built from the record number, so record 2 gets 0xABCD0002 and entries for
// different records differ in two fields. The tests compare whole entries, so time, direction and
// grade must survive the trip to disk as well.
ReviewEntry review(std::int64_t time, std::uint16_t record, Grade grade = Grade::Good) {
    return {time, 0xABCD'0000ULL + record, record, Direction::TurkishShown, grade};
}

class ReviewWriterTest : public ::testing::Test {
protected:
    std::string path() const { return ReviewLog::besideDictionary(scratch.dictionary()); }
    // Reads through a new ReviewLog, so the result is what the file holds and not what a writer
    // still has waiting. Call it after a flush or after the writer's end.
    std::vector<ReviewEntry> reloaded() const {
        ReviewLog log(path());
        log.load();
        return log.entries();
    }

    // GoogleTest builds a new fixture for each test, so no test finds another's log here.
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
        // A second writer on the same path while the first still exists. Records 3 to 299 are
        // never flushed here, so the end of this scope has to write what is left, and before the
        // reload below.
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
                game.add(review(1000 + record, record));
                // Ten flushes over 200 answers spread the game's writes among the tutor's appends.
                // The last falls on record 200.
                if (record % 20 == 0) {
                    game.flush();
                }
            }
        },
        [&] {
            ReviewLog tutor(path());
            tutor.load();
            for (std::uint16_t record = 1; record <= EACH; ++record) {
                // Both sides use the same record numbers; times from 5001 and the grade Hard keep
                // the tutor's entries distinct from the game's.
                const ReviewEntry entry = review(5000 + record, record, Grade::Hard);
                tutor.append({&entry, 1});
            }
        },
    });
    ASSERT_TRUE(ran);
    const std::vector<ReviewEntry> entries = reloaded();
    EXPECT_EQ(entries.size(), 2u * EACH);
    // The total of 400 together with exactly one of each expected entry rules out lost, doubled
    // and foreign entries.
    for (std::uint16_t record = 1; record <= EACH; ++record) {
        EXPECT_EQ(std::ranges::count(entries, review(1000 + record, record)), 1);
        EXPECT_EQ(std::ranges::count(entries, review(5000 + record, record, Grade::Hard)), 1);
    }
}

TEST_F(ReviewWriterTest, aLogThatCannotBeWrittenIsToldOnceAndTheAnswersStillTakeNoTime) {
    const std::string unwritable =
        (scratch.path() / "no-such-folder" / "VOCARIN.DAT.reviews").string();
    ReviewWriter writer(unwritable);
    // True means the answer was accepted, not that it is on disk: the refusal shows only in
    // takeFailure().
    EXPECT_TRUE(writer.add(review(100, 1)));
    writer.flush();
    const std::optional<std::string> failure = writer.takeFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "0 of the game's 1 answers are kept; 1 wait to be written and are tried "
                        "again with the next answers (Path not found (" +
                            unwritable + ": no such file or directory))")
        << *failure;
    EXPECT_EQ(writer.takeFailure(), std::nullopt) << "told once";
}

// A disk full for a moment (here: the log's folder missing, then made) costs no answer: what
// could not be written waits and goes in with the next answers, and nothing is told once all
// of it is on the disk.
TEST_F(ReviewWriterTest, answersALogRefusedForAMomentAreWrittenWithTheNextOnes) {
    const std::filesystem::path folder = scratch.path() / "synced";
    const std::string log = (folder / "VOCARIN.DAT.reviews").string();
    ReviewWriter writer(log);
    std::vector<ReviewEntry> all;
    for (std::uint16_t record = 1; record <= 36; ++record) {
        all.push_back(review(100 + record, record));
        EXPECT_TRUE(writer.add(all.back()));
    }
    writer.flush();
    // Taking the failure also clears it, so the check after the next flush sees only what happened
    // since.
    ASSERT_TRUE(writer.takeFailure().has_value());
    std::filesystem::create_directory(folder);
    all.push_back(review(200, 40));
    EXPECT_TRUE(writer.add(all.back()));
    writer.flush();
    EXPECT_EQ(writer.takeFailure(), std::nullopt);
    ReviewLog written(log);
    written.load();
    // The 36 waiting answers come first and the new one last, so the order of answering is kept.
    EXPECT_EQ(written.entries(), all);

    // Without a new answer the game's end tries again.
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(writer.add(review(300, 50)));
    writer.flush();
    ASSERT_TRUE(writer.takeFailure().has_value());
    std::filesystem::create_directory(folder);
    writer.flush();
    EXPECT_EQ(writer.takeFailure(), std::nullopt);
    written.load();
    // Removing the folder took the first 37 entries with it. Finding only this one shows that
    // entries already written are not written again, and that a second load() replaces the earlier
    // entries.
    EXPECT_EQ(written.entries(), std::vector<ReviewEntry>{review(300, 50)});
}

// While the log refuses them, the buffer keeps the oldest answers; the newest are counted as lost.
TEST_F(ReviewWriterTest, aFullBufferKeepsTheOldestAnswersAndCountsTheLostOnes) {
    const std::filesystem::path folder = scratch.path() / "later";
    const std::string log = (folder / "VOCARIN.DAT.reviews").string();
    ReviewWriter writer(log);
    std::vector<ReviewEntry> kept;
    // With a capacity of 1024, n runs from 0 to 1028: the first 1024 answers are accepted, and n =
    // 1024 to 1028 are the five refused.
    for (std::size_t n = 0; n < ReviewWriter::CAPACITY + 5; ++n) {
        // Only the time differs between these entries, so the final comparison also proves their
        // order.
        const ReviewEntry entry = review(static_cast<std::int64_t>(n), 1);
        if (n < ReviewWriter::CAPACITY) {
            kept.push_back(entry);
        }
        if (n == 0) {
            writer.flush(); // refused: the rest wait behind it
        }
        EXPECT_EQ(writer.add(entry), n < ReviewWriter::CAPACITY) << n;
    }
    writer.flush();
    const std::optional<std::string> failure = writer.takeFailure();
    ASSERT_TRUE(failure.has_value());
    // Only the two ends of the message are compared; the text between them is left open.
    EXPECT_TRUE(failure->starts_with("0 of the game's 1029 answers are kept; 1024 wait"))
        << *failure;
    EXPECT_TRUE(failure->ends_with("; 5 are lost: 1024 answers were waiting already")) << *failure;
    std::filesystem::create_directory(folder);
    writer.flush();
    // The five lost answers were told in the failure taken above, so a flush that writes all the
    // waiting ones leaves nothing to tell.
    EXPECT_EQ(writer.takeFailure(), std::nullopt);
    ReviewLog written(log);
    written.load();
    EXPECT_EQ(written.entries(), kept);
}

} // namespace
