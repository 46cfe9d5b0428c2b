// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log on disk: whole entries only after any crash, damage set aside and never
// overwritten, several writers, and merging two machines' logs.
#include "review/ReviewLog.h"

#include "ChildProcesses.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "review/ReviewMessages.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds an entry whose fingerprint is a fixed base plus the record number, so record 1 carries
// 0x123456789ABCDEF1. Two calls with the same arguments give equal entries; the tests of
// duplicates depend on that, and most tests tell their reviews apart by the time alone.
ReviewEntry review(std::int64_t time, std::uint16_t record = 1, Grade grade = Grade::Good,
                   Direction direction = Direction::TurkishShown) {
    return {time, 0x1234'5678'9ABC'DEF0ULL + record, record, direction, grade};
}

// GoogleTest builds a new fixture for each test, so each starts with its own scratch directory and
// no log. The helpers open logs of their own and share nothing with a test's ReviewLog but the
// file.
class ReviewLogFile : public ::testing::Test {
protected:
    std::string path() const { return ReviewLog::besideDictionary(scratch.dictionary()); }
    // Reads through a new ReviewLog, so a test compares what is on disk and not what the log under
    // test holds in memory. Opened without a LogUse, the log acts as a reviewing one: this call
    // would itself set aside a file whose start is unreadable.
    std::vector<ReviewEntry> reloaded() const {
        ReviewLog log(path());
        log.load();
        return log.entries();
    }
    // Writes a log holding the entries with append, as a tutor would.
    void writeLog(const std::vector<ReviewEntry>& entries) const {
        // Loads first, so entries are added to a log already there; a test that wants a new one
        // must remove the file before. All entries go in with one append and so form one writer's
        // run.
        ReviewLog log(path());
        log.load();
        log.append(entries);
    }

    ScratchDirectory scratch;
};

TEST_F(ReviewLogFile, isCreatedBesideTheDictionaryByTheFirstReviewAndHoldsEachReview) {
    EXPECT_EQ(path(), scratch.dictionary().string() + ".reviews");
    ReviewLog log(path());
    log.load();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(std::filesystem::exists(path())) << "reading a missing log creates nothing";

    // The third entry takes limits: a time before 1970 and record 32767, the highest that still
    // reads back, as 32768 is refused below.
    const std::vector<ReviewEntry> entries{review(1000), review(2000, 7, Grade::Again),
                                           review(-5, 32767, Grade::Easy, Direction::EnglishShown)};
    // One append for each review, yet the size checked below has room for one header and three
    // entries: later appends add no header of their own.
    for (const ReviewEntry& entry : entries) {
        log.append({&entry, 1});
    }
    EXPECT_EQ(log.entries(), entries);
    EXPECT_EQ(reloaded(), entries);
    EXPECT_EQ(std::filesystem::file_size(path()), HEADER_SIZE + 3 * ENTRY_SIZE);
    // The name fills the first 16 bytes exactly; the byte after it, at index 16, is the one the
    // test of a newer version changes.
    EXPECT_EQ(fileBytes(path()).substr(0, 16), "VOCARINP reviews");
    EXPECT_EQ(log.takeNotice(), "");
}

// What a valid check cannot vouch for is still refused: no card, no grade, a time no clock
// gives (whose differences could overflow).
TEST(ReviewEntryBytes, onlyEntriesOfARealCardGradeAndTimeReadBack) {
    const ReviewEntry sound = review(1'800'000'000);
    EXPECT_EQ(decodeEntry(encodeEntry(sound)), sound);
    struct Case {
        const char* name;
        ReviewEntry entry;
    };
    // Each entry goes through encodeEntry, so its check matches its bytes and the refusal can come
    // from the one field out of range. The time is tried on both sides of zero, since a bound on
    // large values alone would let -2^41 through.
    const Case cases[] = {
        {"record 0", {1, 1, 0, Direction::TurkishShown, Grade::Good}},
        {"record 32768", {1, 1, 32768, Direction::TurkishShown, Grade::Good}},
        {"direction 3", {1, 1, 1, static_cast<Direction>(3), Grade::Good}},
        {"grade 0", {1, 1, 1, Direction::TurkishShown, static_cast<Grade>(0)}},
        {"grade 5", {1, 1, 1, Direction::TurkishShown, static_cast<Grade>(5)}},
        {"time 2^41", {std::int64_t{1} << 41, 1, 1, Direction::TurkishShown, Grade::Good}},
        {"time -2^41", {-(std::int64_t{1} << 41), 1, 1, Direction::TurkishShown, Grade::Good}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeEntry(encodeEntry(c.entry)), std::nullopt) << c.name;
    }
    // The bit is changed after encoding, so the check stored in the bytes is still that of the
    // sound entry.
    auto flipped = encodeEntry(sound);
    flipped[3] ^= 1;
    EXPECT_EQ(decodeEntry(flipped), std::nullopt) << "a changed bit fails the check";
}

TEST_F(ReviewLogFile, aCrashCutEndIsDroppedSilentlyAndTheNextReviewFollowsTheLastWholeOne) {
    writeLog({review(1), review(2)});
    const std::string whole = fileBytes(path());
    // The length is given because an encoded entry may hold zero bytes, at which a string built
    // from the pointer alone would end.
    const std::string third(encodeEntry(review(3)).data(), ENTRY_SIZE);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t kept;
    };
    // The first three cases add unreadable bytes after two whole entries, so both reviews stay.
    // The last two cut the file within the header or the first entry, so none is left and the next
    // review must make the log whole again.
    const Case cases[] = {
        {"part of an entry", whole + third.substr(0, 11), 2},
        {"an entry's length of zero bytes", whole + std::string(ENTRY_SIZE, '\0'), 2},
        {"two unreadable entries", whole + std::string(2 * ENTRY_SIZE, 'x'), 2},
        {"part of the header", whole.substr(0, 9), 0},
        {"a header and part of the first entry", whole.substr(0, HEADER_SIZE + 5), 0},
    };
    for (const Case& c : cases) {
        writeFile(path(), c.bytes);
        ReviewLog log(path());
        log.load();
        EXPECT_EQ(log.entries().size(), c.kept) << c.name;
        EXPECT_EQ(log.takeNotice(), "") << c.name;
        const ReviewEntry next = review(99);
        log.append({&next, 1});
        const auto entries = reloaded();
        ASSERT_EQ(entries.size(), c.kept + 1) << c.name;
        EXPECT_EQ(entries.back(), next) << c.name;
        // The exact size shows that the torn bytes are gone and not merely skipped: with two
        // entries kept, the file is one header and three entries long. Bytes left between them
        // would make it longer and count as damage at later loads.
        EXPECT_EQ(std::filesystem::file_size(path()), HEADER_SIZE + (c.kept + 1) * ENTRY_SIZE)
            << c.name;
    }
}

// Each entry carries its own check: damage costs the entries it hit, and a log appended whole
// to another (cat laptop.reviews >> VOCARIN.DAT.reviews) is read on past its header, even when
// a torn entry before it shifted it off the slots. A review both logs hold counts once.
TEST_F(ReviewLogFile, aDamagedEntryIsSkippedAndCountedAndEveryOtherReviewIsKept) {
    const std::vector<ReviewEntry> week{review(1), review(2), review(3), review(4)};
    writeLog(week);
    const std::string sound = fileBytes(path());
    std::string oneByte = sound;
    // The offset passes the header and the first entry, then goes to byte 3 of the second.
    oneByte[HEADER_SIZE + ENTRY_SIZE + 3] ^= 0x40; // the second of four entries
    // Starts from oneByte and not from sound, so this log has both the second and the fourth entry
    // damaged.
    std::string twoApart = oneByte;
    twoApart[HEADER_SIZE + 3 * ENTRY_SIZE + 9] ^= 0x01; // and the fourth
    std::string joinedHeaderHit = sound + sound;
    // Index 2 from the start of the second copy is the C of its VOCARINP, so that header no longer
    // reads as one.
    joinedHeaderHit[sound.size() + 2] = 'x'; // the second log's header
    const std::string header(logHeader().data(), HEADER_SIZE);
    const auto entry = [](std::int64_t time) {
        return std::string(encodeEntry(review(time)).data(), ENTRY_SIZE);
    };
    // Shares reviews 1 and 2 with the sound log and adds 7 and 8, so joining the two must give six
    // reviews and not eight.
    const std::string laptop = header + entry(1) + entry(2) + entry(7) + entry(8);
    // An edit is stored with a header straight after it, as appendEdit writes it. The first
    // fingerprint is the one review() gives record 1; the second is any other value.
    const std::string edit =
        std::string(encodeEdit({0x1234'5678'9ABC'DEF1ULL, 0x77}).data(), ENTRY_SIZE) + header;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<ReviewEntry> kept;
        std::size_t skipped;
        // Set where the damage reaches the end of the file: the next append cuts that part off, so
        // the old bytes cannot all be found again before the new entry.
        bool tornEnd = false;
        std::size_t edits = 0;
    };
    // Equal reviews within one run all count; those a later run repeats do not. With 1, 1 in the
    // first run and 1, 2, 7, 8 in the laptop's, the result is 1, 1, 2, 7, 8. A header that belongs
    // to an edit starts no new run, so a second 1 after it counts too. Where the second copy's
    // header is damaged, that header is the one skipped and the repeated reviews are still
    // dropped.
    const Case cases[] = {
        {"one damaged byte", oneByte, {review(1), review(3), review(4)}, 1},
        {"a damaged last entry is a torn end", twoApart, {review(1), review(3)}, 1, true},
        {"two copies of one log joined", sound + sound.substr(0, HEADER_SIZE + ENTRY_SIZE) + sound,
         week, 0},
        {"two copies joined, the second header damaged", joinedHeaderHit, week, 1},
        {"a log with a torn end, another log after it",
         sound + entry(5).substr(0, 11) + laptop,
         {review(1), review(2), review(3), review(4), review(7), review(8)},
         1},
        {"a damaged stretch off the slots, a log after it",
         header + entry(1) + "garbage" + entry(2).substr(7) + laptop,
         {review(1), review(2), review(7), review(8)},
         1},
        {"one writer's two answers in one second",
         header + entry(1) + entry(1) + laptop,
         {review(1), review(1), review(2), review(7), review(8)},
         0},
        {"two logs of a shared beginning, joined",
         sound + laptop,
         {review(1), review(2), review(3), review(4), review(7), review(8)},
         0},
        {"an edit's header goes on its writer's run",
         header + entry(1) + edit + entry(1) + laptop,
         {review(1), review(1), review(2), review(7), review(8)},
         0,
         false,
         1},
        {"a torn entry, then an edit",
         sound + entry(5).substr(0, 11) + edit + entry(9),
         {review(1), review(2), review(3), review(4), review(9)},
         1,
         false,
         1},
    };
    // Both uses must give the same result here, appending included, because the first header is
    // readable in each case. They differ when the start is damaged, as the next test shows.
    for (const LogUse use : {LogUse::Reviewing, LogUse::Consulting}) {
        for (const Case& c : cases) {
            writeFile(path(), c.bytes);
            ReviewLog log(path(), use);
            log.load();
            EXPECT_EQ(log.entries(), c.kept) << c.name;
            EXPECT_EQ(log.edits().size(), c.edits) << c.name;
            const std::string notice = log.takeNotice();
            if (c.skipped == 0) {
                EXPECT_EQ(notice, "") << c.name;
            } else {
                // The number in the text is fixed, as no case skips more than one: twoApart has
                // two damaged entries, but the last is a torn end and is not told. A case that
                // skips more needs another text here.
                EXPECT_EQ(notice, "Review log " + path() +
                                      ": 1 damaged review skipped; the log "
                                      "and every other review are kept")
                    << c.name;
            }
            EXPECT_EQ(log.takeNotice(), "") << c.name << ": told once";
            EXPECT_FALSE(std::filesystem::exists(path() + ".damaged")) << c.name;
            const ReviewEntry next = review(50);
            log.append({&next, 1});
            EXPECT_EQ(log.takeNotice(), "") << c.name << ": not told again by the next review";
            std::vector<ReviewEntry> after = c.kept;
            after.push_back(next);
            EXPECT_EQ(reloaded(), after) << c.name;
            if (!c.tornEnd) {
                EXPECT_EQ(fileBytes(path()),
                          c.bytes + std::string(encodeEntry(next).data(), ENTRY_SIZE))
                    << c.name << ": nothing readable is cut or written over";
            }
        }
    }
}

// Only a log whose first header cannot be read is set aside, and only by a review, which carries
// its readable reviews into a new log at once; what consults the log (--due, progress, a merge)
// reads them and leaves the file as it is.
TEST_F(ReviewLogFile, aLogWhoseStartIsUnreadableIsSetAsideByAReviewWithItsReadableReviews) {
    writeLog({review(1), review(2), review(3)});
    std::string headerHit = fileBytes(path());
    headerHit[5] ^= 0x20;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<ReviewEntry> readable;
        std::size_t skipped;
    };
    // The damaged header itself counts as one skipped, though the three reviews behind it are all
    // read.
    const Case cases[] = {
        {"a damaged header", headerHit, {review(1), review(2), review(3)}, 1},
        {"text", "Lorem ipsum dolor sit amet, consectetur", {}, 2},
        {"a short text that is no header", "hello", {}, 1},
    };
    const std::string told = "Review log " + path() + ": its start is damaged";
    for (const Case& c : cases) {
        // Without this the next case would find the name taken and its log would be set aside
        // under a numbered one.
        std::filesystem::remove(path() + ".damaged");
        writeFile(path(), c.bytes);
        // The consulting log must come first: loading the reviewing log below renames the file,
        // and nothing damaged would be left to consult.
        ReviewLog consulted(path(), LogUse::Consulting);
        consulted.load();
        EXPECT_EQ(consulted.entries(), c.readable) << c.name;
        EXPECT_EQ(consulted.takeNotice(), told + "; left as it is until a review sets it aside")
            << c.name;
        const ReviewEntry next = review(50);
        EXPECT_THROW(consulted.append({&next, 1}), FileError) << c.name;
        EXPECT_EQ(fileBytes(path()), c.bytes) << c.name << ": consulting writes nothing";

        ReviewLog log(path());
        log.load();
        EXPECT_EQ(log.entries(), c.readable) << c.name;
        EXPECT_EQ(log.takeNotice(), told + "; kept as " + path() +
                                        ".damaged, and a new log goes on with its readable "
                                        "reviews: " +
                                        std::to_string(c.readable.size()) + " kept, " +
                                        std::to_string(c.skipped) + " damaged skipped")
            << c.name;
        EXPECT_EQ(log.takeNotice(), "") << c.name << ": told once";
        EXPECT_EQ(fileBytes(path() + ".damaged"), c.bytes) << c.name;
        // Checked before any append, so it is load itself that sets the old file aside and writes
        // the readable reviews into the new one.
        EXPECT_EQ(reloaded(), c.readable) << c.name << ": carried at once";
        log.append({&next, 1});
        std::vector<ReviewEntry> after = c.readable;
        after.push_back(next);
        EXPECT_EQ(reloaded(), after) << c.name;
        EXPECT_EQ(log.entries(), after) << c.name;
    }
}

// A newer version may read all of its log: it is never renamed nor written, whoever reads it.
TEST_F(ReviewLogFile, aLogOfANewerVersionIsReadAsFarAsItCanBeAndNeverWritten) {
    writeLog({review(1), review(2), review(3)});
    std::string newerVersion = fileBytes(path());
    // Byte 16 comes right after the 16 letters of the name and is read as the log version; the
    // entries stay as they were, so all three reviews can still be read.
    newerVersion[16] = 2;
    writeFile(path(), newerVersion);
    for (const LogUse use : {LogUse::Reviewing, LogUse::Consulting}) {
        ReviewLog log(path(), use);
        log.load();
        EXPECT_EQ(log.entries(), (std::vector<ReviewEntry>{review(1), review(2), review(3)}));
        const std::string told = "Review log " + path() +
                                 ": written by a newer VOCARINP (log version 2; this one reads "
                                 "version 1). Review with a VOCARINP that reads log version 2; "
                                 "the log is left as it is";
        EXPECT_EQ(log.takeNotice(), told);
        // The notice has been taken by now, but the refusal still gives the same text: it does not
        // depend on the notice being pending.
        EXPECT_EQ(log.newerVersionRefusal(), told);
        const ReviewEntry next = review(50);
        EXPECT_THROW(log.append({&next, 1}), FileError);
        EXPECT_EQ(fileBytes(path()), newerVersion);
        EXPECT_FALSE(std::filesystem::exists(path() + ".damaged"));
    }
    // The newer log must go first, since writeLog appends and an append to it throws.
    std::filesystem::remove(path());
    writeLog({review(1)});
    ReviewLog sound(path());
    sound.load();
    EXPECT_EQ(sound.newerVersionRefusal(), std::nullopt);
}

TEST_F(ReviewLogFile, aLogSetAsideNeverReplacesOneSetAsideBefore) {
    writeFile(path() + ".damaged", "first");
    writeFile(path() + ".damaged-2", "second");
    writeFile(path(), "third damaged log");
    ReviewLog log(path());
    log.load();
    // The comma is the one that follows the file name in the notice, so a longer number such as
    // -30 would not match. Numbering starts at 2, and with the plain name and -2 taken the next
    // free name is -3.
    EXPECT_NE(log.takeNotice().find(".damaged-3,"), std::string::npos);
    EXPECT_EQ(fileBytes(path() + ".damaged"), "first");
    EXPECT_EQ(fileBytes(path() + ".damaged-2"), "second");
    EXPECT_EQ(fileBytes(path() + ".damaged-3"), "third damaged log");
}

TEST_F(ReviewLogFile, aDamagedLogThatCannotBeSetAsideIsNeverWritten) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes in a read-only directory";
    }
    writeFile(path(), "damaged beyond reading");
    ::chmod(scratch.path().c_str(), 0555);
    // The directory's mode forbids renaming and creating files in it, while the log file itself
    // stays writable; the append below must therefore refuse because of the failed setting aside,
    // not because of the file's mode. The checks are EXPECT and not ASSERT, so a failed one does
    // not leave the test before the directory is made writable again.
    ReviewLog log(path());
    log.load();
    EXPECT_EQ(log.takeNotice(), "Review log " + path() +
                                    ": its start is damaged; it could not be set aside: "
                                    "Path/File access error");
    const ReviewEntry next = review(1);
    EXPECT_THROW(log.append({&next, 1}), FileError);
    ::chmod(scratch.path().c_str(), 0755);
    EXPECT_EQ(fileBytes(path()), "damaged beyond reading");
}

// Before a question is asked: why its answer could not be kept, naming the file and the remedy.
TEST_F(ReviewLogFile, tellsBeforeAnAppendWhyItWouldFailWithTheFileAndTheRemedy) {
    const std::string told = "Reviews cannot be kept in " + path() + ": ";
    // Never loaded: appendRefusal looks at the path anew at each call, so this one object serves
    // for all the states the file is put in below.
    ReviewLog log(path());
    EXPECT_EQ(log.appendRefusal(), std::nullopt) << "a missing log in a writable directory";
    writeLog({review(1)});
    EXPECT_EQ(log.appendRefusal(), std::nullopt);

    std::filesystem::remove(path());
    std::filesystem::create_directory(path());
    EXPECT_EQ(log.appendRefusal(), told + "Path/File access error; something that is not a file "
                                          "stands in its place: remove it or move it away");
    std::filesystem::remove(path());
    // Opening a FIFO can wait until its other end is opened, so a check that simply opened the
    // path for writing could hang here instead of answering.
    ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
    EXPECT_EQ(log.appendRefusal(), told + "Path/File access error; something that is not a file "
                                          "stands in its place: remove it or move it away");
    std::filesystem::remove(path());
    // The cause is handed in as text, which tests the remedy for a full disk without filling one.
    EXPECT_EQ(log.notKept("Disk full"), told + "Disk full; free some space on its disk");
    // The permission cases come last, so that root still runs those above before the skip.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes a read-only file";
    }
    writeLog({review(1)});
    ::chmod(path().c_str(), 0444);
    EXPECT_EQ(log.appendRefusal(),
              told + "Path/File access error; make the file writable (chmod u+w)");
    ::chmod(path().c_str(), 0644);
    // With the file gone, it is the directory that decides whether a log can be created, and so
    // the remedy names the directory.
    std::filesystem::remove(path());
    ::chmod(scratch.path().c_str(), 0555);
    EXPECT_EQ(log.appendRefusal(), told + "Path/File access error; make its directory writable");
    ::chmod(scratch.path().c_str(), 0755);
}

TEST_F(ReviewLogFile, aReviewThatCannotBeWrittenThrowsAndIsNotKept) {
    writeLog({review(1)});
    ::chmod(path().c_str(), 0444);
    ReviewLog log(path());
    log.load();
    EXPECT_EQ(log.entries().size(), 1u) << "a read-only log is still read";
    // An if and not a skip: root can write the file, but the mode must still be put back and the
    // one review found again for any user.
    if (::geteuid() != 0) {
        const ReviewEntry next = review(2);
        EXPECT_THROW(log.append({&next, 1}), FileError);
        // The refused review must not stay in memory either, or the tutor would count an answer
        // that the next start does not find.
        EXPECT_EQ(log.entries().size(), 1u);
    }
    ::chmod(path().c_str(), 0644);
    EXPECT_EQ(reloaded().size(), 1u);
}

TEST_F(ReviewLogFile, twoTutorsAppendingToOneLogSeeEachOthersReviewsAndLoseNone) {
    ReviewLog first(path());
    ReviewLog second(path());
    // Both load while no file exists, so neither can know of the other's reviews except by reading
    // them at its own append.
    first.load();
    second.load();
    const ReviewEntry a = review(1, 1);
    const ReviewEntry b = review(2, 2);
    const ReviewEntry c = review(3, 3);
    first.append({&a, 1});
    second.append({&b, 1});
    first.append({&c, 1});
    // The second log has not touched the file since its own append, so it does not know c yet;
    // entries() gives what was read or written last.
    EXPECT_EQ(second.entries(), (std::vector<ReviewEntry>{a, b}));
    EXPECT_EQ(first.entries(), (std::vector<ReviewEntry>{a, b, c}));
    EXPECT_EQ(reloaded(), first.entries());
}

TEST_F(ReviewLogFile, twoProcessesReviewingAtOnceKeepEveryReviewWhole) {
    constexpr int REVIEWS = 300;
    const auto reviewer = [&](std::uint16_t tutor) {
        // The tutor's number is captured by copy because the returned function runs after the
        // outer call has ended, when its parameter is gone.
        return [this, tutor] {
            ReviewLog log(path());
            log.load();
            for (int i = 0; i < REVIEWS; ++i) {
                const ReviewEntry entry = review(i, tutor);
                log.append({&entry, 1});
            }
        };
    };
    // Separate processes share no memory, so the file is all that can keep their appends apart.
    // Both use the times 0 to 299; the record number, 1 or 2, tells whose review it is.
    EXPECT_TRUE(runAtOnceInChildren({reviewer(1), reviewer(2)}));
    // Indexed by record, with index 0 unused; at() throws on a record above 2, so a garbled one
    // cannot pass unnoticed.
    std::array<int, 3> count{};
    for (const ReviewEntry& entry : reloaded()) {
        ++count.at(entry.record);
    }
    EXPECT_EQ(count[1], REVIEWS);
    EXPECT_EQ(count[2], REVIEWS);
}

TEST_F(ReviewLogFile, mergingAnotherLogAddsWhatThisOneLacksAndMergingAgainAddsNothing) {
    const std::string other = (scratch.path() / "laptop.reviews").string();
    writeLog({review(1), review(2), review(3)});
    {
        ReviewLog laptop(other);
        laptop.load();
        // Review 2 is held by both logs and 4 appears twice, so the merge should add 4, 5 and 4
        // again: three of the four.
        const std::vector<ReviewEntry> theirs{review(2), review(4), review(5), review(4)};
        laptop.append(theirs);
    }
    const std::string otherBytes = fileBytes(other);
    ReviewLog log(path());
    log.load();
    // Its two equal answers came from one writer in one second: both count.
    EXPECT_EQ(log.merge(other).added, 3u);
    // The repeated merge compares by number as well: this log now holds 4 twice, so neither of the
    // other's two is new.
    EXPECT_EQ(log.merge(other).added, 0u);
    EXPECT_EQ(reloaded(), (std::vector<ReviewEntry>{review(1), review(2), review(3), review(4),
                                                    review(5), review(4)}));
    EXPECT_EQ(fileBytes(other), otherBytes) << "the other log is only read";

    // Into a dictionary that has no log yet, the merge creates one.
    std::filesystem::remove(path());
    ReviewLog fresh(path());
    fresh.load();
    // With no reviews of its own to match, the new log takes all four, review 2 and both answers
    // at time 4 included.
    EXPECT_EQ(fresh.merge(other).added, 4u);
    EXPECT_EQ(reloaded().size(), 4u);
}

// Any file in the log's format is merged, entry by entry; one that holds neither a header nor a
// readable entry is refused.
TEST_F(ReviewLogFile, aMergeTakesEveryReadableEntryAndRefusesWhatIsNoLog) {
    writeLog({review(1)});
    const std::string other = (scratch.path() / "other.reviews").string();
    ReviewLog log(path());
    log.load();
    EXPECT_THROW(log.merge(other), FileError);
    EXPECT_FALSE(std::filesystem::exists(other));
    for (const std::string& text : {std::string(), std::string("not a log at all, certainly"),
                                    std::string(ENTRY_SIZE * 3, 'x')}) {
        writeFile(other, text);
        // Caught by hand to compare the message, which EXPECT_THROW does not do. ADD_FAILURE lets
        // the loop go on to the remaining texts.
        try {
            log.merge(other);
            ADD_FAILURE() << "merged: " << text;
        } catch (const FileError& failure) {
            EXPECT_EQ(failure.what(), NOT_A_REVIEW_LOG);
        }
        EXPECT_EQ(fileBytes(other), text);
    }
    EXPECT_EQ(reloaded().size(), 1u);

    const std::string sound(logHeader().data(), HEADER_SIZE);
    const auto entry = [](std::int64_t time) {
        return std::string(encodeEntry(review(time)).data(), ENTRY_SIZE);
    };
    writeFile(other, sound);
    EXPECT_EQ(log.merge(other).added, 0u) << "a log with no reviews yet is a log";
    std::string damaged = sound + entry(2) + entry(3) + entry(4) + entry(5).substr(0, 7);
    // Hits the first byte of the second entry, review 3. Reviews 2 and 4 around it are added; 3
    // and the seven bytes of 5 make the two skipped. A merge counts a torn end, whereas loading
    // one's own log drops it without a word.
    damaged[HEADER_SIZE + ENTRY_SIZE] ^= 1;
    writeFile(other, damaged);
    const MergeCount count = log.merge(other);
    EXPECT_EQ(count.added, 2u);
    EXPECT_EQ(count.skipped, 2u) << "an unreadable entry and a torn end";
    EXPECT_EQ(reloaded(), (std::vector<ReviewEntry>{review(1), review(2), review(4)}));
    EXPECT_EQ(fileBytes(other), damaged) << "the other file is only read";
}

} // namespace
