// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The cards of a dictionary and what the reviews in the log say about each. Each pair in a
// lesson is two cards, one per direction. A review names the 34 bytes its record held; it
// counts for the record holding the same pair now (the import's duplicate rule: the lesson and
// the words in matching form), wherever that record stands, so that a history follows its pair
// from one copy of the dictionary to another. When two records hold one pair, the lower takes
// it and the other has no cards. A pair edited with the lesson editor keeps its reviews through
// the log's edit entries; any other change, or a deletion, leaves its reviews counting for
// nothing.
#include "dictionary/DictionaryFile.h"
#include "review/FingerprintIndex.h"
#include "review/Fsrs.h"
#include "review/ReviewDay.h"
#include "review/ReviewEntry.h"
#include "review/ReviewSettings.h"
#include "text/CodePage.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

struct CardState {
    Memory memory{};
    std::int64_t firstReview = 0;
    std::int64_t lastReview = 0;
    std::int64_t firstDay = 0; // the learner days the first and last reviews count on
    std::int64_t lastDay = 0;
    std::int64_t dueDay = 0;  // the learner day the card falls due
    std::int32_t reviews = 0; // 0 for a card never reviewed: a new card
    Grade lastGrade = Grade::Again;

    friend bool operator==(const CardState&, const CardState&) = default;
};

// A card as the log names it, whether or not the dictionary still holds it.
struct CardKey {
    std::uint16_t record;
    std::uint64_t fingerprint;
    Direction direction;

    friend auto operator<=>(const CardKey&, const CardKey&) = default;
};

class CardDeck {
public:
    // records: the dictionary's whole records, record n at index n - 1; page: their code page,
    // which tells which words are one; calendar: the learner days the reviews count on;
    // settings: the retention and rest days that set due days; parameters: the weights of the
    // memory model.
    CardDeck(std::span<const WordRecord> records, CodePage page, LearnerCalendar calendar,
             const ReviewSettings& settings = {},
             const FsrsParameters& parameters = DEFAULT_PARAMETERS);

    // Cards are numbered by slot: two per record, Turkish shown first.
    int slots() const { return static_cast<int>(states_.size()); }
    static int slotOf(std::uint16_t record, Direction direction);
    // false for a deleted record, one in no lesson, or one whose pair a lower record holds
    bool hasCard(int slot) const;
    const WordRecord& record(int slot) const {
        return records_[static_cast<std::size_t>(slot / 2)];
    }
    std::uint16_t recordNumber(int slot) const { return static_cast<std::uint16_t>(slot / 2 + 1); }
    Direction direction(int slot) const;
    static int otherDirection(int slot) { return slot ^ 1; }
    int lesson(int slot) const { return lessons_[static_cast<std::size_t>(slot / 2)]; }
    const CardState& state(int slot) const { return states_[static_cast<std::size_t>(slot)]; }
    CardKey key(int slot) const;

    // The log entry of a review of this card now.
    ReviewEntry entryFor(int slot, std::int64_t time, Grade grade) const;
    // The card a review counts for, -1 when none.
    int cardOf(const ReviewEntry& entry) const;
    // The card of the pair that a record (lesson and words, in the deck's code page) holds
    // by the import's duplicate rule, -1 when the dictionary does not hold it.
    int cardOfPair(const WordRecord& pair, Direction direction) const;

    // Lets the reviews of a pair's form before each edit count for its form after it. Call
    // before replay, with the log's edits in the order of the file.
    void followEdits(std::span<const PairEdit> edits);

    // Sets every card's state from the whole log. A card's reviews count in the order of their
    // times, wherever they stand in the log, so a merged log gives the same states whichever
    // machine it was merged on. Entries that match no card (a pair deleted or edited since) are
    // passed over. A review dated after now (a clock set back, a log from a machine whose clock
    // ran ahead) counts as made on the learner day of the card's review before it, or for a
    // first review the day before now's: it neither hides a card nor uses today's new cards.
    void replay(std::span<const ReviewEntry> entries, std::int64_t now);
    // Adds one review to its card's state. Returns false, changing nothing, for a review older
    // than the card's last one (the clock was set back): replay the whole log instead.
    bool apply(const ReviewEntry& entry, std::int64_t now);

    // The learner day the card falls due: its last review's day plus its interval. An interval
    // of 2.5 days or more may move within the fuzz window of a few days either side (15 % of
    // the interval up to 7 days, 10 % to 20, 5 % beyond, and a day): to the day of the window
    // with the fewest cards falling due when the review was made, off the rest days where the
    // window allows, the nearest to the interval among equals; beyond 90 days, to the nearest
    // day off the rest days. The memory stays as it is. Rest days not given are the weekdays
    // with no review in the four weeks up to the review's day, when the reviews of those weeks
    // fell on three weekdays at least and the learner has studied for a week since a break of
    // four weeks or more (or since the first review): a habit, not a break or a start.
    std::int64_t dueDay(int slot) const { return state(slot).dueDay; }
    const LearnerCalendar& calendar() const { return calendar_; }
    const FsrsParameters& parameters() const { return model_.parameters(); }

private:
    void fold(int slot, const ReviewEntry& entry, std::int64_t now);
    std::int64_t spreadDueDay(std::int64_t lastDay, double interval, RestDays restDays) const;
    // The rest days given, or those the reviews folded in so far show on this day.
    RestDays restDaysOn(std::int64_t day) const;
    // Notes a review made on this day in the learner's habit: its rest days.
    RestDays studiedOn(std::int64_t day);
    // Counts the days from first to last, and the days already counted.
    void coverDays(std::int64_t first, std::int64_t last);
    std::size_t dayIndex(std::int64_t day) const {
        return static_cast<std::size_t>(day - firstDueDay_);
    }

    std::vector<WordRecord> records_;
    std::vector<int> lessons_;
    // A record's bytes as a review names them, and the record that takes its reviews.
    struct Named {
        std::uint64_t fingerprint = 0;
        std::uint16_t holder = 0; // the record that holds the pair, 0 for none
    };
    // The card a review counts for, when moved[record - 1] remembers where the last review of
    // another record's bytes under the same record number went.
    int cardOf(const ReviewEntry& entry, std::vector<Named>& moved) const;

    std::vector<Named> named_; // each record's own bytes
    // Every fingerprint that counts for a record (its own bytes, an edited form): the record.
    FingerprintIndex byFingerprint_;
    FingerprintIndex byPair_; // the fingerprint of each pair's key: its record
    CodePage page_;
    std::vector<CardState> states_;
    LearnerCalendar calendar_;
    std::optional<RestDays> givenRestDays_;
    // The learner's habit, from the reviews folded in so far, in learner days.
    struct Habit {
        static constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::min() / 2;
        std::array<std::int64_t, 7> lastOn = filled(NEVER); // each weekday's, Monday first
        std::int64_t last = NEVER;                          // of any review
        std::int64_t since = NEVER; // the first review after the last long break
        static constexpr std::array<std::int64_t, 7> filled(std::int64_t day) {
            return {day, day, day, day, day, day, day};
        }
    };
    Habit habit_;
    MemoryModel model_;
    double intervalScale_; // of the retention and the weights
    // Cards falling due on each day from firstDueDay_ on: a few days' window is looked up at
    // each review replayed.
    std::vector<int> dueOnDay_;
    std::int64_t firstDueDay_ = 0;
};
