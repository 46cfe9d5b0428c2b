// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A history carried as a table between copies of a dictionary whose records stand elsewhere.
#include "ProgramRun.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// 2026-12-01T08:00:00Z, in the past of any run of this test.
constexpr std::int64_t DECEMBER_FIRST = 1'796'112'000;

// Tests of a review log kept beside a dictionary (b.dat.reviews beside b.dat) as it moves between
// two copies of that dictionary. SetUp writes both copies afresh for each test, logOnB puts
// reviews straight into B's log through the deck and log classes, and run then drives the real
// program in the scratch directory. The tests compare exit codes, exact messages and file bytes,
// so a changed wording fails here too. What ties them together is that a review belongs to a
// lesson, a pair and a direction, not to a record number, which differs between A and B.
class History : public ::testing::Test {
protected:
    // EV and HOUSE are record 0 in A but record 2 in B, so code that carried record numbers across
    // would credit the wrong pair. SU and WATER stand in B alone.
    void SetUp() override {
        // Machine A's copy; B holds the same pairs in other records, and one more.
        writeFile(dir_ / "a.dat", record("1", "EV", "HOUSE") + record("2", "ARMUT", "PEAR"));
        writeFile(dir_ / "b.dat", record("2", "ARMUT", "PEAR") + record("1", "SU", "WATER") +
                                      record("1", "EV", "HOUSE"));
    }

    // Each review is a card number and a grade. A record has two cards, Turkish shown first and
    // then English, so card 3 is record 1 with English shown (3 = 2 * 1 + 1). The nth review of a
    // call is stamped n minutes after DECEMBER_FIRST.
    void logOnB(const std::vector<std::pair<int, Grade>>& reviews) const {
        const std::string bytes = fileBytes(dir_ / "b.dat");
        // The span points into bytes, which is declared before the deck and so outlives it.
        const CardDeck deck(std::span(reinterpret_cast<const WordRecord*>(bytes.data()),
                                      bytes.size() / sizeof(WordRecord)),
                            CodePage::Cp437, LearnerCalendar::local(4));
        std::vector<ReviewEntry> entries;
        for (std::size_t n = 0; n < reviews.size(); ++n) {
            entries.push_back(deck.entryFor(reviews[n].first,
                                            DECEMBER_FIRST + static_cast<std::int64_t>(n) * 60,
                                            reviews[n].second));
        }
        // The log is loaded before the append because a test may call this more than once, and
        // later calls add to what the file already holds.
        ReviewLog log((dir_ / "b.dat.reviews").string());
        log.load();
        log.append(entries);
    }

    // The program runs inside dir_, so the tests name files relative to it and the expected
    // messages hold no scratch path. Without input, standard input is empty.
    ProgramResult run(std::vector<std::string> args, std::string input = {}) const {
        return runProgram({std::move(args), dir_, {}, std::move(input)});
    }

    // Members are initialised in the order of their declaration, so scratch_ has to stand before
    // dir_, which is taken from it.
    ScratchDirectory scratch_;
    const fs::path& dir_ = scratch_.path();
};

// What the export gives for cards 0, 3 and 4 of B graded Good, Again and Easy: record 0 tr-en with
// 3, record 1 en-tr with 1, record 2 tr-en with 4. Lines end in CR LF.
constexpr std::string_view B_TABLE = "time,lesson,turkish,english,direction,grade\r\n"
                                     "2026-12-01T08:00:00Z,2,ARMUT,PEAR,tr-en,3\r\n"
                                     "2026-12-01T08:01:00Z,1,SU,WATER,en-tr,1\r\n"
                                     "2026-12-01T08:02:00Z,1,EV,HOUSE,tr-en,4\r\n";

// The round trip goes from B's log to a table, into A's log and out again. A's final export must
// equal B's rows less the one whose pair A lacks.
TEST_F(History, exportsEachReviewAsARowAndImportsItIntoACopyWhereThePairStandsElsewhere) {
    logOnB({{0, Grade::Good}, {3, Grade::Again}, {4, Grade::Easy}});
    EXPECT_EQ(run({"--export-reviews", "-", "b.dat"}).out, B_TABLE);
    // --lessons narrows the rows to the lesson of the pair; the header stays.
    EXPECT_EQ(run({"--export-reviews", "-", "--lessons", "2", "b.dat"}).out,
              "time,lesson,turkish,english,direction,grade\r\n"
              "2026-12-01T08:00:00Z,2,ARMUT,PEAR,tr-en,3\r\n");
    ASSERT_EQ(run({"--export-reviews", "b.csv", "b.dat"}).exitCode, 0);
    EXPECT_EQ(fileBytes(dir_ / "b.csv"), B_TABLE);

    // SU is no pair of A's: the row is listed, and nothing goes in without --skip-bad.
    const ProgramResult refused = run({"--import-reviews", "b.csv", "a.dat"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "line 3: no such pair in this lesson of the dictionary (add it first, "
                           "with --import or --merge, or mend its spelling)\n"
                           "VOCARINP: nothing written: 1 bad line (--skip-bad adds the good ones)\n"
                           "VOCARINP: read 3, added 0, already present 0, skipped 1\n");
    // A refused import must not even leave an empty log behind.
    EXPECT_FALSE(fs::exists(dir_ / "a.dat.reviews"));
    const ProgramResult taken = run({"--import-reviews", "b.csv", "--skip-bad", "a.dat"});
    EXPECT_EQ(taken.exitCode, 0);
    // Only the end is compared, since the report on the skipped row comes before the summary. With
    // --skip-bad a bad row no longer makes the exit code 1.
    EXPECT_TRUE(taken.err.ends_with("VOCARINP: read 3, added 2, already present 0, skipped 1\n"))
        << taken.err;
    EXPECT_EQ(run({"--export-reviews", "-", "a.dat"}).out,
              "time,lesson,turkish,english,direction,grade\r\n"
              "2026-12-01T08:00:00Z,2,ARMUT,PEAR,tr-en,3\r\n"
              "2026-12-01T08:02:00Z,1,EV,HOUSE,tr-en,4\r\n");
    // A's two records make four cards. The ARMUT and EV cards with Turkish shown now have a review
    // and are due again; their two reverse cards have none and count as new.
    EXPECT_EQ(run({"--due", "a.dat"}).out, "2 due, 2 new, 4 cards\n");

    // Again, from standard input without the header and in small letters: nothing new.
    const ProgramResult again =
        run({"--import-reviews", "-", "a.dat"}, "2026-12-01T08:02:00Z,1,ev,house,tr-en,4\n");
    // A row that is already in the log is a success, not a bad line, so importing the same table
    // twice does no harm.
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "VOCARINP: read 1, added 0, already present 1, skipped 0\n");
}

TEST_F(History, anImportChecksEveryRowFirstAndNamesWhatIsWrongWithEach) {
    struct Case {
        const char* row;
        const char* told;
    };
    // Each row has one fault. February 30 has the right shape but is no day, and gets the same
    // message as a time without its Z; 1969-12-31T23:59:59Z is one second before the earliest time
    // taken.
    const Case cases[] = {
        {"2026-12-01T08:00:00,1,EV,HOUSE,tr-en,3",
         "time is not written as 2027-01-05T08:00:00Z (UTC)"},
        {"2026-02-30T08:00:00Z,1,EV,HOUSE,tr-en,3",
         "time is not written as 2027-01-05T08:00:00Z (UTC)"},
        {"1969-12-31T23:59:59Z,1,EV,HOUSE,tr-en,3", "time is before 1970"},
        {"2999-01-01T00:00:00Z,1,EV,HOUSE,tr-en,3",
         "time lies in the future (is this machine's clock right?)"},
        {"2026-12-01T08:00:00Z,100,EV,HOUSE,tr-en,3", "lesson is not a number from 1 to 99"},
        {"2026-12-01T08:00:00Z,1,EV,HOUSE,tr,3",
         "direction is neither tr-en (Turkish shown) nor en-tr"},
        {"2026-12-01T08:00:00Z,1,EV,HOUSE,tr-en,0",
         "grade is not 1 to 4 (Again, Hard, Good, Easy)"},
        {"2026-12-01T08:00:00Z,1,EV,HOUSE,tr-en",
         "needs the six columns time,lesson,turkish,english,direction,grade, has 5"},
        {"2026-12-01T08:00:00Z,1,\"EV,HOUSE,tr-en,3", "a quote is not closed"},
    };
    for (const Case& c : cases) {
        const ProgramResult result =
            run({"--import-reviews", "-", "a.dat"},
                std::string("2026-12-01T08:00:00Z,1,EV,HOUSE,en-tr,2\n") + c.row + "\n");
        EXPECT_EQ(result.exitCode, 1) << c.row;
        EXPECT_EQ(result.err, std::string("line 2: ") + c.told +
                                  "\nVOCARINP: nothing written: 1 bad line (--skip-bad adds the "
                                  "good ones)\nVOCARINP: read 2, added 0, already present 0, "
                                  "skipped 1\n")
            << c.row;
    }
    // One check after the loop covers all the cases, as none of them removes a log.
    EXPECT_FALSE(fs::exists(dir_ / "a.dat.reviews"));
    // 5000 characters without a line end stop the import before any row is counted, hence read 0
    // and skipped 0.
    const ProgramResult noTable = run({"--import-reviews", "-", "a.dat"}, std::string(5000, 'x'));
    EXPECT_EQ(noTable.exitCode, 1);
    EXPECT_EQ(noTable.err, "VOCARINP: nothing written: line 1 is too long for a review (is - a "
                           "CSV file, one review a line?)\nVOCARINP: read 0, added 0, already "
                           "present 0, skipped 0\n");
    // The leading ./ makes the name differ in spelling from the log's own, so comparing the two
    // names as text would not catch it. The refusal holds even though no log exists yet.
    const ProgramResult overLog = run({"--export-reviews", "./a.dat.reviews", "a.dat"});
    EXPECT_EQ(overLog.exitCode, 1);
    EXPECT_TRUE(overLog.err.find("the export would overwrite the review log") != std::string::npos)
        << overLog.err;
    EXPECT_FALSE(fs::exists(dir_ / "a.dat.reviews"));
}

} // namespace

namespace {

// Unlike --import-reviews, which refuses SU's row, a merge adds the missing pair first, so all
// three of B's reviews find a place in A.
TEST_F(History, mergeAddsTheOtherCopysPairsAndReviewsOnceAndSaysHowMany) {
    logOnB({{0, Grade::Good}, {3, Grade::Again}, {4, Grade::Easy}});
    const std::vector<std::string> merge{"--merge", "b.dat", "a.dat"};
    const ProgramResult first = run(merge);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "1 pair added, 3 reviews added\n");
    // The new pair goes at the end and A's own records keep their places.
    EXPECT_EQ(fileBytes(dir_ / "a.dat"), record("1", "EV", "HOUSE") + record("2", "ARMUT", "PEAR") +
                                             record("1", "SU", "WATER"));
    EXPECT_EQ(run(merge).out, "0 pairs added, 0 reviews added\n");
    // The other way round, B lacks nothing and holds every review already.
    EXPECT_EQ(run({"--merge", "a.dat", "b.dat"}).out, "0 pairs added, 0 reviews added\n");
    // A now gives the same table as B although its records stand in another order.
    EXPECT_EQ(run({"--export-reviews", "-", "a.dat"}).out, B_TABLE);

    writeFile(dir_ / "c.dat", record("3", "KAR", "SNOW"));
    EXPECT_EQ(run({"--merge", "c.dat", "a.dat"}).out,
              "1 pair added; no review log lies beside c.dat\n");
}

// Each refusal must give exit code 1, one message naming both files, and nothing on standard
// output.
TEST_F(History, mergeRefusesWhatIsNoOtherCopyOfADictionary) {
    writeFile(dir_ / "words.csv", "1,EV,HOUSE\n");
    const struct {
        const char* other;
        const char* told;
    } cases[] = {
        {"a.dat", "VOCARINP: it is this dictionary itself (merging a.dat into a.dat)\n"},
        {"./a.dat", "VOCARINP: it is this dictionary itself (merging ./a.dat into a.dat)\n"},
        {"words.csv", "VOCARINP: words.csv is no dictionary of 34-byte records (merging "
                      "words.csv into a.dat)\n"},
        {"missing.dat", "VOCARINP: Path not found (merging missing.dat into a.dat)\n"},
    };
    // Kept to show at the end that no refused merge touched a byte of the dictionary.
    const std::string before = fileBytes(dir_ / "a.dat");
    for (const auto& c : cases) {
        const ProgramResult result = run({"--merge", c.other, "a.dat"});
        EXPECT_EQ(result.exitCode, 1) << c.other;
        EXPECT_EQ(result.err, c.told) << c.other;
        EXPECT_EQ(result.out, "") << c.other;
    }
    EXPECT_EQ(fileBytes(dir_ / "a.dat"), before);
}

// Two machines reviewed while apart: the sync tool kept one log and left the other beside it.
TEST_F(History, conflictCopiesOfTheLogComeInOnceAndThoseOfTheDictionaryAreNamed) {
    logOnB({{0, Grade::Good}});
    const std::string shared = fileBytes(dir_ / "b.dat.reviews");
    // This copy holds just the review that the kept log has too, so it brings in nothing new, yet
    // it is removed once read.
    fs::copy_file(dir_ / "b.dat.reviews",
                  dir_ / "b.dat.sync-conflict-20270105-020000-ABCDEFG.reviews");
    // Every call starts its clock anew, so all three reviews of this test carry the same time and
    // differ only by card and grade. Telling duplicates by time alone would lose two of them.
    logOnB({{3, Grade::Again}});
    // This copy now holds cards 0 and 3. The kept log is put back to card 0 and then gains card 4,
    // so each side has one review that the other lacks.
    fs::rename(dir_ / "b.dat.reviews", dir_ / "b.dat (conflicted copy 2027-01-05 020000).reviews");
    writeFile(dir_ / "b.dat.reviews", shared);
    logOnB({{4, Grade::Easy}});
    writeFile(dir_ / "b.dat (Laptop's conflicted copy 2027-01-05).reviews", "not a log at all");
    // The tool's mark stands before the last extension: b.dat.reviews becomes b.dat (...).reviews,
    // while b.dat becomes b (...).dat.
    writeFile(dir_ / "b (conflicted copy 2027-01-05 020000).dat", record("1", "KAR", "SNOW"));
    writeFile(dir_ / "b.dat.sync-conflict-2027-ABC.reviews", shared); // no conflict name

    const ProgramResult due = run({"--due", "b.dat"});
    EXPECT_EQ(due.exitCode, 0);
    // Cards 0, 3 and 4 are reviewed, out of two for each of B's three records. Without the review
    // from the conflict copy it would be 2 due and 4 new.
    EXPECT_EQ(due.out, "3 due, 3 new, 6 cards\n");
    EXPECT_EQ(due.err,
              "VOCARINP: Review log b.dat.reviews: 1 review came in from the sync tool's conflict "
              "copies, now removed: b.dat (conflicted copy 2027-01-05 020000).reviews, "
              "b.dat.sync-conflict-20270105-020000-ABCDEFG.reviews. The sync tool's conflict copy "
              "b.dat (Laptop's conflicted copy 2027-01-05).reviews is left as it is: Not a review "
              "log (no header and no readable review).\n"
              "VOCARINP: A sync tool left b (conflicted copy 2027-01-05 020000).dat beside b.dat; "
              "its pairs may differ. To add those b.dat lacks: VOCARINP --merge 'b (conflicted "
              "copy 2027-01-05 020000).dat' b.dat.\n");
    EXPECT_FALSE(fs::exists(dir_ / "b.dat.sync-conflict-20270105-020000-ABCDEFG.reviews"));
    EXPECT_FALSE(fs::exists(dir_ / "b.dat (conflicted copy 2027-01-05 020000).reviews"));
    // A copy that cannot be read as a log is kept, since removing it could lose reviews.
    EXPECT_TRUE(fs::exists(dir_ / "b.dat (Laptop's conflicted copy 2027-01-05).reviews"));
    EXPECT_TRUE(fs::exists(dir_ / "b.dat.sync-conflict-2027-ABC.reviews"));

    const ProgramResult again = run({"--due", "b.dat"});
    EXPECT_EQ(again.out, "3 due, 3 new, 6 cards\n");
    // Only the words on merged reviews must be gone. Standard error is not empty, because the
    // copies left in place are still named.
    EXPECT_EQ(again.err.find("came in"), std::string::npos) << "told once: " << again.err;

    // Once its pairs are in, the merge removes the dictionary's conflict copy, so the next run has
    // only the unreadable log to name.
    EXPECT_EQ(run({"--merge", "b (conflicted copy 2027-01-05 020000).dat", "b.dat"}).out,
              "1 pair added; no review log lies beside b (conflicted copy 2027-01-05 020000).dat; "
              "the conflict copy b (conflicted copy 2027-01-05 020000).dat is removed\n");
    EXPECT_FALSE(fs::exists(dir_ / "b (conflicted copy 2027-01-05 020000).dat"));
    EXPECT_EQ(run({"--due", "b.dat"}).err,
              "VOCARINP: The sync tool's conflict copy b.dat (Laptop's conflicted copy "
              "2027-01-05).reviews is left as it is: Not a review log (no header and no readable "
              "review).\n")
        << "the dictionary's copy is no longer named";
}

} // namespace
