// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The card states saved beside the review log: a load that starts from them gives exactly the
// states a replay of the whole log gives, whatever became of the log or the copy since, and
// saving a copy never fails the tutor.
#include "ReviewFixture.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "review/CardStatesCache.h"
#include "review/CardStatesFile.h"
#include "review/LoadCardStates.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test builds a review log from generated entries, puts some copy of card states beside it,
// and compares what loadCardStates leaves in a deck with a replay of the whole log. The number the
// load returns tells whether it started from the copy: just the later entries when the copy was
// used, the whole log when it was refused. Further tests save copies through the load itself, put
// obstacles in the copy's place and let two processes write at once. The last two work on the
// encoded bytes alone, without a log file. Record 3 is an empty pair, so four records give six
// cards.
const std::vector<WordRecord> PAIRS{pair(1, "EV", "HOUSE"), pair(1, "KEDI", "CAT"), pair(0, "", ""),
                                    pair(2, "SU", "WATER")};
// The same dictionary while its second pair was edited.
const std::vector<WordRecord> PAIRS_EDITED{pair(1, "EV", "HOUSE"), pair(1, "KEDI", "CATS"),
                                           pair(0, "", ""), pair(2, "SU", "WATER")};

// A review of each card of the words (of one record only, when given) on each of the days, the
// grades varying; another shift gives other grades at other times.
std::vector<ReviewEntry> reviewsOn(const std::vector<WordRecord>& words, int firstDay, int days,
                                   int shift = 0, std::uint16_t onlyRecord = 0) {
    const CardDeck deck(words);
    std::vector<ReviewEntry> entries;
    for (int day = firstDay; day < firstDay + days; ++day) {
        for (int slot = 0; slot < deck.slots(); ++slot) {
            // Record 3 has slots but no card, so one day of PAIRS gives six entries. Zero can
            // stand for all records because record numbers start at 1.
            if (deck.hasCard(slot) && (onlyRecord == 0 || deck.recordNumber(slot) == onlyRecord)) {
                // The remainder keeps the grade within 1 to 4: slot 5 on day 2 with no shift gives
                // 1 + 7 % 4 = 4.
                const auto grade = static_cast<Grade>(1 + (slot + day + shift) % 4);
                // Slots lie 0.01 day apart, so the entries come out in time order within a day and
                // from one day to the next.
                entries.push_back(deck.entryFor(slot, at(day + 0.01 * slot + 0.1 * shift), grade));
            }
        }
    }
    return entries;
}

std::vector<ReviewEntry> joined(std::vector<ReviewEntry> first,
                                const std::vector<ReviewEntry>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::string asString(const std::vector<char>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The states that the entries give, saved as the tutor saves them.
std::string copyOf(std::span<const ReviewEntry> entries,
                   const std::vector<WordRecord>& words = PAIRS) {
    CardDeck deck(words);
    deck.replay(entries);
    return asString(encodeSavedStates(deck.everyState(), entries));
}

// The reference for the load tests: a fresh deck that replays every entry and never looks at a
// copy.
std::vector<KeyedState> replayedStates(const std::vector<WordRecord>& words,
                                       std::span<const ReviewEntry> entries) {
    CardDeck deck(words);
    deck.replay(entries);
    return deck.everyState();
}

class CardStatesCopy : public ::testing::Test {
protected:
    std::string logPath() const { return ReviewLog::besideDictionary(scratch.dictionary()); }
    std::string copyPath() const { return cardStatesBesideLog(logPath()); }
    void writeLog(const std::vector<ReviewEntry>& entries) const {
        // The cases of one test share the directory, and append adds to what is there, so the old
        // log has to go first.
        fs::remove(logPath());
        ReviewLog log(logPath());
        log.load();
        log.append(entries);
    }
    std::vector<std::string> filesInDirectory() const {
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(scratch.path())) {
            names.push_back(file.path().filename().string());
        }
        // A directory iterator promises no order, and the callers compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDirectory scratch;
};

TEST_F(CardStatesCopy, isKeptBesideTheLogUnderItsNameAndStates) {
    // The ending is spelled out here, since the other tests mostly take the path from the same
    // functions and would follow a changed name unnoticed.
    EXPECT_EQ(copyPath(), scratch.dictionary().string() + ".reviews.states");
}

TEST_F(CardStatesCopy, aLoadGivesTheStatesOfAWholeReplayWhateverBecameOfTheLogOrTheCopy) {
    const auto saved = reviewsOn(PAIRS, 0, 20);
    const auto later = reviewsOn(PAIRS, 25, 5);
    const auto whole = joined(saved, later);
    // Only record 2 is reviewed here, on days 20 to 24, so these ten entries belong to the pair as
    // it read while edited. They fall between the 120 saved entries and the 30 later ones.
    const auto edited = reviewsOn(PAIRS_EDITED, 20, 5, 0, 2);
    const auto editedBack = joined(joined(saved, edited), later);

    auto olderAfterCopy = whole;
    // The added review is of day 5.5 but stands at index 123, behind the 120 entries the copy
    // covers. Those still match, yet folding an older review on top of newer states would differ
    // from a replay, so the load must begin anew.
    olderAfterCopy.insert(olderAfterCopy.begin() + static_cast<std::ptrdiff_t>(saved.size() + 3),
                          CardDeck(PAIRS).entryFor(0, at(5.5), Grade::Again));
    const std::vector<ReviewEntry> cut(saved.begin(), saved.begin() + 100);
    auto rewritten =
        joined(std::vector<ReviewEntry>(saved.begin(), saved.end() - 3), reviewsOn(PAIRS, 30, 1));
    rewritten.resize(saved.size());
    auto earlierChanged = whole;
    // The change is far from the end, so neither the number of entries nor the last covered one
    // gives it away.
    earlierChanged[5].grade = earlierChanged[5].grade == Grade::Good ? Grade::Hard : Grade::Good;

    std::string torn = copyOf(saved);
    torn.resize(torn.size() - 5);
    std::string changedBit = copyOf(saved);
    changedBit[CARD_STATES_HEADER_SIZE + 20] ^= 0x08;
    std::string otherVersion = copyOf(saved);
    otherVersion[16] = 2;
    // One key twice, its reviews split between the two: the check holds, the count adds up.
    std::vector<KeyedState> states = replayedStates(PAIRS, saved);
    // The first card has 20 reviews, which become 19 and 1 under the same key, so the sum over all
    // states is still 120.
    KeyedState again = states.front();
    again.state.reviews = 1;
    states.front().state.reviews -= 1;
    states.push_back(again);
    const std::string keyTwice = asString(encodeSavedStates(states, saved));

    struct Case {
        const char* name;
        std::optional<std::string> copy; // the file beside the log, if any
        std::vector<ReviewEntry> log;
        std::vector<WordRecord> words;
        std::size_t folded; // the entries the load folds in
    };
    const Case cases[] = {
        {"no copy", std::nullopt, whole, PAIRS, whole.size()},
        {"a copy of the log's first entries", copyOf(saved), whole, PAIRS, later.size()},
        {"a copy of the whole log", copyOf(whole), whole, PAIRS, 0},
        {"a copy of the first entries of a dictionary edited since", copyOf(saved), whole,
         PAIRS_EDITED, later.size()},
        // Saved while the second pair was edited: its old reviews come back with its old bytes.
        {"a pair edited and edited back", copyOf(joined(saved, edited), PAIRS_EDITED), editedBack,
         PAIRS, later.size()},
        {"an older review merged after the copy", copyOf(saved), olderAfterCopy, PAIRS,
         olderAfterCopy.size()},
        {"a log cut shorter than the copy", copyOf(saved), cut, PAIRS, cut.size()},
        {"a log rewritten to the copy's length", copyOf(saved), rewritten, PAIRS, rewritten.size()},
        {"an earlier entry changed, the copy's last the same", copyOf(saved), earlierChanged, PAIRS,
         earlierChanged.size()},
        {"a copy of another log as long", copyOf(reviewsOn(PAIRS, 0, 20, 1)), whole, PAIRS,
         whole.size()},
        {"an empty log", copyOf(saved), {}, PAIRS, 0},
        {"a copy cut short", torn, whole, PAIRS, whole.size()},
        {"a copy with a changed bit", changedBit, whole, PAIRS, whole.size()},
        {"a copy of another version", otherVersion, whole, PAIRS, whole.size()},
        {"a copy naming a key twice", keyTwice, whole, PAIRS, whole.size()},
        {"an empty copy", "", whole, PAIRS, whole.size()},
    };
    for (const Case& c : cases) {
        writeLog(c.log);
        // A copy left by the case before would otherwise be found by the case that has none.
        fs::remove(copyPath());
        if (c.copy) {
            writeFile(copyPath(), *c.copy);
        }
        ReviewLog log(logPath());
        log.load();
        CardDeck deck(c.words);
        // The count matters as much as the states: a load that ignored every copy would still give
        // the right states, only more slowly.
        EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadOnly), c.folded) << c.name;
        EXPECT_EQ(deck.everyState(), replayedStates(c.words, c.log)) << c.name;
        // For a case without a copy both sides are empty, so this also notices a load that saved
        // one with bytes in it although it was told to read only.
        EXPECT_EQ(fileBytes(copyPath()), c.copy.value_or("")) << c.name << ": only read";
    }
    // The row of the pair edited back shows something: its old reviews count again.
    CardDeck back(PAIRS);
    back.replay(editedBack);
    // The 20 reviews before the edit and the 5 after it make 25. The 5 made while the pair was
    // edited stay with its other wording.
    EXPECT_EQ(back.state(CardDeck::slotOf(2, Direction::TurkishShown)).reviews, 25);
}

TEST_F(CardStatesCopy, aLoadThatFoldsManyEntriesSavesACopyThatTheNextLoadStartsFrom) {
    const auto few = reviewsOn(PAIRS, 0, 20);
    writeLog(few);
    ReviewLog log(logPath());
    log.load();
    CardDeck deck(PAIRS);
    EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadAndSave), few.size());
    EXPECT_FALSE(fs::exists(copyPath())) << "a short log is quicker replayed than saved";

    // Six cards on 700 days make 4200 entries, against the 120 above that were too few to save.
    const auto many = reviewsOn(PAIRS, 20, 700);
    ASSERT_GT(many.size(), ENTRIES_WORTH_SAVING);
    log.append(many);
    // No copy exists yet, so all 4320 entries are folded in again, although this deck already took
    // in the first 120.
    EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadOnly), few.size() + many.size());
    EXPECT_FALSE(fs::exists(copyPath())) << "a look saves nothing";
    EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadAndSave), few.size() + many.size());
    EXPECT_TRUE(fs::exists(copyPath()));

    const auto next = reviewsOn(PAIRS, 720, 3);
    log.append(next);
    CardDeck later(PAIRS);
    // Just the 18 new entries are folded in, which shows that the copy saved above covers the
    // other 4320.
    EXPECT_EQ(loadCardStates(later, log, SavedCopy::ReadAndSave), next.size());
    EXPECT_EQ(later.everyState(), replayedStates(PAIRS, log.entries()));
    EXPECT_EQ(filesInDirectory(),
              (std::vector<std::string>{"VOCARIN.DAT.reviews", "VOCARIN.DAT.reviews.states"}))
        << "no file of the writing is left behind";
}

// Whatever stands in the copy's place, the load goes on, without waiting and without a word.
TEST_F(CardStatesCopy, aCopyThatCannotBeReadOrWrittenIsNoCopy) {
    const auto many = reviewsOn(PAIRS, 0, 700);
    writeLog(many);
    ReviewLog log(logPath());
    log.load();
    // A directory can be opened but not read as a file, and a file cannot be renamed over it, so
    // both the reading and the saving fail here.
    fs::create_directory(copyPath());
    CardDeck deck(PAIRS);
    EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadAndSave), many.size());
    EXPECT_EQ(deck.everyState(), replayedStates(PAIRS, many));
    EXPECT_TRUE(fs::is_directory(copyPath()));
    EXPECT_EQ(filesInDirectory(),
              (std::vector<std::string>{"VOCARIN.DAT.reviews", "VOCARIN.DAT.reviews.states"}))
        << "no file of the writing is left behind";
    fs::remove(copyPath());

    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a load
    // that waited would hang the test.
    ASSERT_EQ(::mkfifo(copyPath().c_str(), 0600), 0);
    EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadOnly), many.size());
    // The deck was already filled by the load above. Equal states show that a load starts over and
    // does not count the reviews a second time.
    EXPECT_EQ(deck.everyState(), replayedStates(PAIRS, many));
}

TEST_F(CardStatesCopy, aReadOnlyDirectoryLeavesNoCopyAndTheLoadGoesOn) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes in a read-only directory";
    }
    const auto many = reviewsOn(PAIRS, 0, 700);
    writeLog(many);
    ReviewLog log(logPath());
    log.load();
    ::chmod(scratch.path().c_str(), 0555);
    CardDeck deck(PAIRS);
    // The mode is put back right after the load and before the checks, so that the scratch
    // directory can be written to and cleared again.
    EXPECT_EQ(loadCardStates(deck, log, SavedCopy::ReadAndSave), many.size());
    ::chmod(scratch.path().c_str(), 0755);
    EXPECT_EQ(deck.everyState(), replayedStates(PAIRS, many));
    EXPECT_FALSE(fs::exists(copyPath()));
}

TEST_F(CardStatesCopy, twoTutorsSavingAtOnceEachLeaveAWholeCopy) {
    // Both copies hold the same six cards and so have the same length. A mixture of the two would
    // show only in the bytes.
    const auto first = copyOf(reviewsOn(PAIRS, 0, 20));
    const auto second = copyOf(reviewsOn(PAIRS, 0, 40));
    constexpr int WRITES = 300;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips destructors and exit handlers, so it neither
    // clears the scratch directory the parent still uses nor reports test results of its own.
    if (child == 0) {
        for (int n = 0; n < WRITES; ++n) {
            writeCardStatesFile(copyPath(), std::span(first.data(), first.size()));
        }
        ::_exit(0);
    }
    int torn = 0;
    for (int n = 0; n < WRITES; ++n) {
        writeCardStatesFile(copyPath(), std::span(second.data(), second.size()));
        // The parent has just written, so a copy must be there by now, and an empty read counts as
        // torn too.
        const auto read = asString(readCardStatesFile(copyPath(), SIZE_MAX));
        torn += read != first && read != second;
    }
    int status = 0;
    // Only once the child has ended are the last file and the directory listing settled.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(torn, 0);
    const auto last = fileBytes(copyPath());
    EXPECT_TRUE(last == first || last == second);
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"VOCARIN.DAT.reviews.states"});
}

TEST(CardStatesBytes, readBackAsSavedKeysOfNoCardIncluded) {
    // The first 18 entries include six for the edited wording of record 2, which has no card in
    // the deck of PAIRS built below.
    const auto entries = joined(reviewsOn(PAIRS_EDITED, 0, 3), reviewsOn(PAIRS, 3, 2));
    CardDeck deck(PAIRS);
    deck.replay(entries);
    const auto states = deck.everyState();
    ASSERT_EQ(states.size(), 8u) << "six cards, and the edited pair's two kept aside";
    const auto saved = decodeSavedStates(encodeSavedStates(states, entries));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->states, states);
    EXPECT_EQ(saved->coveredEntries, entries.size());
    EXPECT_EQ(saved->lastCovered, encodeEntry(entries.back()));
    EXPECT_TRUE(coversStartOf(*saved, entries));
    EXPECT_EQ(savedStatesSize(states.size()), encodeSavedStates(states, entries).size());
}

// A copy whose check holds may still have been made by someone else: a state no replay gives
// is refused, as the scheduler must never meet it.
TEST(CardStatesBytes, aStateNoReplayGivesIsRefusedThoughTheCheckHolds) {
    const auto covered = reviewsOn(PAIRS, 0, 1);
    // The one state below claims all six covered entries, as the reviews of all states together
    // must equal the number of entries.
    const auto reviews = static_cast<std::int32_t>(covered.size());
    const KeyedState sound{{1, 42, Direction::TurkishShown},
                           {{2.3, 5.0}, at(0), at(1), reviews, Grade::Good}};
    // The unspoilt state has to be accepted first, or the refusals below would prove nothing about
    // the one field each case changes.
    ASSERT_TRUE(decodeSavedStates(encodeSavedStates({&sound, 1}, covered)));
    struct Case {
        const char* name;
        std::function<void(KeyedState&)> spoil;
    };
    // Every ordered comparison with a NaN is false, so a check that only looks for values too
    // small or too large would let it pass.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"record 0", [](auto& s) { s.key.record = 0; }},
        {"record 32768", [](auto& s) { s.key.record = 32768; }},
        {"direction 3", [](auto& s) { s.key.direction = static_cast<Direction>(3); }},
        {"grade 0", [](auto& s) { s.state.lastGrade = static_cast<Grade>(0); }},
        {"grade 5", [](auto& s) { s.state.lastGrade = static_cast<Grade>(5); }},
        {"no reviews", [](auto& s) { s.state.reviews = 0; }},
        {"fewer reviews than entries", [](auto& s) { s.state.reviews -= 1; }},
        {"more reviews than entries", [](auto& s) { s.state.reviews += 1; }},
        {"stability not a number", [nan](auto& s) { s.state.memory.stability = nan; }},
        {"stability infinite", [infinity](auto& s) { s.state.memory.stability = infinity; }},
        {"stability below its least", [](auto& s) { s.state.memory.stability = 0.0009; }},
        {"stability beyond any replay", [](auto& s) { s.state.memory.stability = 1e16; }},
        {"difficulty not a number", [nan](auto& s) { s.state.memory.difficulty = nan; }},
        {"difficulty below 1", [](auto& s) { s.state.memory.difficulty = 0.99; }},
        {"difficulty above 10", [](auto& s) { s.state.memory.difficulty = 10.01; }},
        {"first review after the last", [](auto& s) { s.state.firstReview = at(2); }},
        {"a time no clock gives", [](auto& s) { s.state.lastReview = std::int64_t{1} << 41; }},
    };
    for (const Case& c : cases) {
        KeyedState spoilt = sound;
        c.spoil(spoilt);
        // Encoding comes after the spoiling, so the check matches the bytes and the refusal has to
        // come from the value itself.
        EXPECT_FALSE(decodeSavedStates(encodeSavedStates({&spoilt, 1}, covered))) << c.name;
    }
    EXPECT_FALSE(decodeSavedStates(encodeSavedStates({}, {}))) << "a copy of no entries";
}

} // namespace
