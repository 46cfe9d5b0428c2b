// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// --optimize and --evaluate of the real VOCARINP, and the weights it keeps beside the dictionary.
#include "ProgramRun.h"
#include "ScratchDirectory.h"
#include "SimulatedLearner.h"
#include "StoredFiles.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Passed with each run, so that the program counts its days at the same zero offset from UTC that
// the tests' own LearnerCalendar returns, whatever the zone of the machine.
const std::vector<std::string> UTC{"TZ=UTC"};

class FitCommand : public ::testing::Test {
protected:
    // The dictionary of the simulated learner, and the first entries of its log in time order.
    void writeLearner(std::size_t entries) {
        SimulatedLearner learner = simulatedLearner();
        writeDictionary(learner.records);
        // The learner's entries are cut by count below, so they must be in time order first, or
        // the cut would leave gaps in the history. The stable sort keeps entries of the same
        // second in the order they came.
        std::stable_sort(learner.entries.begin(), learner.entries.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        // Without the min, asking for more entries than there are would make resize add
        // default-constructed ones to the log.
        learner.entries.resize(std::min(entries, learner.entries.size()));
        writeLog(learner.entries);
    }

    void writeDictionary(const std::vector<WordRecord>& records) {
        // The records go out as raw memory, so this holds only while a WordRecord takes exactly
        // RECORD_LENGTH bytes. With padding, the byte count would no longer reach the end of the
        // last record.
        writeFile(dir_ / "sim.dat",
                  {reinterpret_cast<const char*>(records.data()), records.size() * RECORD_LENGTH});
    }

    void writeLog(const std::vector<ReviewEntry>& entries) {
        // The log is found by name alone: it must be the dictionary's name with ".reviews" added,
        // in the same directory.
        ReviewLog log((dir_ / "sim.dat.reviews").string());
        log.load();
        log.append(entries);
    }

    // The dictionary goes last, after the options, and as a bare name, since the program runs
    // inside dir_. That is why the expected messages can say "sim.dat.fsrs" with no path.
    ProgramResult run(std::vector<std::string> args) {
        args.push_back("sim.dat");
        return runProgram({args, dir_, UTC, ""});
    }

    ScratchDirectory scratch_;
    // Members are initialised in the order they are declared, so scratch_ must stay above this
    // reference to its path.
    const fs::path& dir_ = scratch_.path();
};

// A final line feed adds no empty line, and a last line without one still counts, as min turns
// npos into the size. "a\nb\n" gives "a" (0 to 1) and "b" (2 to 3), then from is 4 and the loop
// ends. Empty lines in between are kept, and so is a carriage return.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Four months of the simulated learner: enough to fit every weight.
TEST_F(FitCommand, optimizeKeepsWhatEvaluatePrintsAndDefaultsRemovesIt) {
    writeLearner(4000);
    // Taken before there is a weights file, to compare with the run after --defaults has removed
    // it.
    const std::string dueByDefaults = run({"--due"}).out;

    const ProgramResult evaluated = run({"--evaluate"});
    ASSERT_EQ(evaluated.exitCode, 0) << evaluated.err;
    EXPECT_EQ(evaluated.err, "") << "no progress line when standard error is no terminal";
    const std::vector<std::string> lines = linesOf(evaluated.out);
    // Asserted, not just expected: the loop below indexes starts by line, and a sixth line would
    // read past its end.
    ASSERT_EQ(lines.size(), 5u) << evaluated.out;
    const char* const starts[] = {"parameters: ", "log loss: ", "RMSE(bins): ",
                                  "log loss (5-fold): ", "RMSE(bins) (5-fold): "};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        EXPECT_TRUE(lines[n].starts_with(starts[n])) << lines[n];
    }
    EXPECT_EQ(std::ranges::count(lines[0], ','), 20) << "21 weights";
    EXPECT_FALSE(fs::exists(dir_ / "sim.dat.fsrs")) << "--evaluate changes nothing";

    const ProgramResult optimized = run({"--optimize"});
    ASSERT_EQ(optimized.exitCode, 0) << optimized.err;
    EXPECT_EQ(optimized.out, evaluated.out) << "the same fit, the same figures";
    const std::vector<std::string> stored = linesOf(fileBytes(dir_ / "sim.dat.fsrs"));
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_TRUE(stored[0].starts_with("# FSRS-6 weights fitted by VOCARINP --optimize on "))
        << stored[0];
    EXPECT_EQ(stored[1], "# " + lines[1]);
    // The weights are the last line of the file, without the label that the printed line carries
    // and without a leading #.
    EXPECT_EQ("parameters: " + stored[5], lines[0]);

    const ProgramResult removed = run({"--optimize", "--defaults"});
    EXPECT_EQ(removed.exitCode, 0);
    EXPECT_EQ(removed.out, "The default weights are used: sim.dat.fsrs is removed.\n");
    EXPECT_FALSE(fs::exists(dir_ / "sim.dat.fsrs"));
    EXPECT_EQ(run({"--due"}).out, dueByDefaults);
}

// Logs that give nothing to fit: a clear message, the defaults kept, status 1.
TEST_F(FitCommand, keepsTheDefaultsWithAMessageWhenTheLogGivesTooLittle) {
    const SimulatedLearner learner = simulatedLearner();
    const CardDeck deck(learner.records, CodePage::Cp437,
                        LearnerCalendar(4, [](std::int64_t) { return 0; }));
    // Days are counted from 100 days before now, so an offset below 100 lies in the past and one
    // above it in the future.
    const std::int64_t longAgo = std::time(nullptr) - 100 * SECONDS_PER_DAY;
    const auto review = [&](int slot, double day, Grade grade) {
        // The cast comes after the multiplication, so that parts of a day survive: 0.01 becomes
        // 864 seconds, not 0.
        return deck.entryFor(slot, longAgo + static_cast<std::int64_t>(day * SECONDS_PER_DAY),
                             grade);
    };
    // 80 entries, many more than the 8 needed, yet each card's second review follows its first by
    // under 15 minutes, so none of them counts for the fit.
    std::vector<ReviewEntry> sameDay;
    for (int slot = 0; slot < 40; ++slot) {
        sameDay.push_back(review(slot, 0, Grade::Again));
        sameDay.push_back(review(slot, 0.01, Grade::Good));
    }
    // Days 200 and 210 fall 100 and 110 days after now. Two reviews for each of 40 cards make the
    // 80 in the expected message.
    std::vector<ReviewEntry> future;
    for (int slot = 0; slot < 40; ++slot) {
        future.push_back(review(slot, 200, Grade::Good));
        future.push_back(review(slot, 210, Grade::Good));
    }
    struct Case {
        const char* name;
        std::vector<ReviewEntry> log;
        std::string told;
    };
    // The text is looked for anywhere in standard error, so it may be only part of a message. For
    // the one card, days 0, 3 and 12 give two reviews that have an earlier one to be measured
    // from, hence "Only 2".
    const Case cases[] = {
        {"no reviews", {}, "There are no reviews to fit: the default weights are kept.\n"},
        {"one card",
         {review(0, 0, Grade::Good), review(0, 3, Grade::Good), review(0, 12, Grade::Good)},
         "Only 2 reviews on a later day than the card's review before (8 needed): the default "
         "weights are kept.\n"},
        {"same-day reviews only", sameDay,
         "No card was reviewed again on a later day: the default weights are kept.\n"},
        {"reviews in the future", future,
         "80 reviews are dated after now and left out of the fit.\n"
         "VOCARINP: There are no reviews to fit"},
    };
    writeDictionary(learner.records);
    for (const Case& c : cases) {
        // Each case starts without the log of the one before, and "no reviews" runs with no log
        // file at all.
        fs::remove(dir_ / "sim.dat.reviews");
        if (!c.log.empty()) {
            writeLog(c.log);
        }
        const ProgramResult result = run({"--optimize"});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.err.find(c.told), std::string::npos) << c.name << ": " << result.err;
        EXPECT_FALSE(fs::exists(dir_ / "sim.dat.fsrs")) << c.name;
    }
    // Damaged entries are told as everywhere else; the readable ones are fitted.
    writeLog(sameDay);
    std::string bytes = fileBytes(dir_ / "sim.dat.reviews");
    // Flipping a bit changes the byte whatever it held, where a fixed value might already be
    // there. The length stays the same and the byte lies just past the header, so only one entry
    // is hurt.
    bytes[HEADER_SIZE + 3] ^= 0x40;
    writeFile(dir_ / "sim.dat.reviews", bytes);
    const ProgramResult damaged = run({"--evaluate"});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("1 damaged review skipped"), std::string::npos) << damaged.err;
}

// A damaged FILE.fsrs is refused with a message, and the defaults are used.
TEST_F(FitCommand, aDamagedWeightsFileIsRefusedAndTheDefaultsUsed) {
    writeLearner(4000);
    const std::string dueByDefaults = run({"--due"}).out;
    // The first stabilities, then the defaults of the other weights but the last.
    const std::string firsts = "0.2120, 1.2931, 2.3065, 8.2956, ";
    const std::string twenty = "6.4133, 0.8334, 3.0194, 0.0010, 1.8722, 0.1666, 0.7960, 1.4835, "
                               "0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658";
    // 4 and 16 make 20 weights, and the trailing comma leaves room for the last one, which the
    // cases below supply or spoil.
    const std::string line = firsts + twenty + ", ";
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // The spoilt values test different checks: 0.9 is a number but too large for the last weight,
    // while "nan" is one that common number parsers accept, so it needs refusing by itself. In
    // "two lines" each line would be valid alone.
    const Case cases[] = {
        {"cut short", "# fitted\n" + firsts + twenty + "\n", "fewer than 21 weights"},
        {"one too many", line + "0.1542, 0.1\n", "more than 21 weights"},
        {"a word", line + "many\n", "a weight that is not a number"},
        {"out of bounds", line + "0.9\n", "a weight outside the bounds of a fit"},
        {"not a number", line + "nan\n", "a weight that is not a number"},
        {"empty", "", "no line of weights"},
        {"two lines", line + "0.1542\n" + line + "0.1542\n", "more than one line of weights"},
    };
    for (const Case& c : cases) {
        writeFile(dir_ / "sim.dat.fsrs", c.text);
        const ProgramResult due = run({"--due"});
        // A damaged weights file does not make the run fail: the status stays 0 and the output is
        // that of the defaults, with the reason told on standard error only.
        EXPECT_EQ(due.exitCode, 0) << c.name;
        EXPECT_EQ(due.out, dueByDefaults) << c.name;
        EXPECT_EQ(due.err, "VOCARINP: sim.dat.fsrs is damaged (" + c.reason +
                               "): the default weights are used. VOCARINP --optimize fits them "
                               "anew.\n")
            << c.name;
    }
    // The counterpart to the cases: the same 20 weights with a proper last one pass without a
    // message, so the refusals above come from what each case changed. The carriage return must
    // not be taken as part of the last number.
    writeFile(dir_ / "sim.dat.fsrs", "# the defaults, written out\n" + line + "0.1542\r\n");
    EXPECT_EQ(run({"--due"}).err, "") << "a sound file, with a CR LF line end";
}

// The weights in the file set the due days: first stabilities of 50 days leave a card answered
// Good five days ago not yet due.
TEST_F(FitCommand, theReviewsTakeTheWeightsOfTheFile) {
    const SimulatedLearner learner = simulatedLearner();
    writeDictionary(learner.records);
    const CardDeck deck(learner.records, CodePage::Cp437,
                        LearnerCalendar(4, [](std::int64_t) { return 0; }));
    const std::int64_t fiveDaysAgo = std::time(nullptr) - 5 * SECONDS_PER_DAY;
    writeLog(
        {deck.entryFor(0, fiveDaysAgo, Grade::Good), deck.entryFor(2, fiveDaysAgo, Grade::Good)});
    // Under the defaults the first stability after Good, the third weight, is about 2.3 days, so
    // both cards are due after five. The other 998 of the 1000 have no review and count as new.
    EXPECT_EQ(run({"--due"}).out, "2 due, 998 new, 1000 cards\n");
    // Only the four first stabilities differ from the defaults, and the log is left alone, so the
    // change from 2 due to 0 can come only from this file.
    writeFile(dir_ / "sim.dat.fsrs",
              "50, 50, 50, 50, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796, 1.4835, "
              "0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542\n");
    EXPECT_EQ(run({"--due"}).out, "0 due, 998 new, 1000 cards\n");
}

} // namespace
