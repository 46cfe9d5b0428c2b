// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An Anki collection as the tutor's pairs, lessons and reviews: each note a pair, each deck a
// lesson, each card's review log the reviews of the pair in the card's direction.
#include "review/ReviewEntry.h"
#include "transfer/AnkiCollection.h"
#include "transfer/PairCheck.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The pairs a dictionary holds already, as the lessons are chosen from them.
class StoredLessons {
public:
    explicit StoredLessons(CodePage page) : page_(page) {}
    void add(int lesson, std::string_view turkishField, std::string_view englishField);
    bool used(int lesson) const { return used_[static_cast<std::size_t>(lesson)]; }
    // The lesson that holds the pair (by the import's duplicate rule), the lowest if several.
    std::optional<int> lessonOf(const WordField& turkish, const WordField& english) const;

private:
    std::string keyOf(std::string_view turkishField, std::string_view englishField) const;

    CodePage page_;
    std::array<bool, 100> used_{};
    std::map<std::string, int> lessons_;
};

struct AnkiOptions {
    // --fields: the Turkish and the English field, each a name or a number from 1; the note
    // type's first and second when empty.
    std::vector<std::string> fields;
    std::optional<int> lesson; // --lesson: every note goes there
    PairRules rules;           // code page, --fold, whether 857 may still be chosen
};

struct AnkiPair {
    int lesson = 0;
    std::string turkish; // UTF-8, HTML made text
    std::string english;
    ImportedPair stored; // as the dictionary would hold it
};

struct AnkiReviewOf {
    std::int64_t time = 0; // seconds since 1970
    Grade grade = Grade::Again;
};

// One card of the tutor: a pair and a direction, and the reviews its Anki cards had.
struct AnkiHistory {
    std::size_t pair = 0; // into AnkiImport::pairs
    Direction direction = Direction::TurkishShown;
    std::vector<AnkiReviewOf> reviews; // in time order
};

struct DeckLesson {
    std::string deck;
    int lesson = 0;
    int pairs = 0;
    bool again = false; // its pairs already stood in that lesson
};

struct AnkiImport {
    std::vector<AnkiPair> pairs;
    std::vector<DeckLesson> lessons; // in the decks' order
    std::vector<AnkiHistory> histories;
    int notes = 0;
    int cloze = 0;                     // cloze notes, left out
    int notPairs = 0;                  // notes whose two fields are no word pair, left out
    int bad = 0;                       // notes refused as a table's bad row is
    std::vector<std::string> problems; // "note 1234: reason" for the last two kinds
    int reviews = 0;                   // graded reviews taken
    int ungraded = 0;              // entries without a grade, before a reset, or crammed: left out
    int partialHistories = 0;      // cards whose log starts after their first learning review
    int cardsWithoutDirection = 0; // cards whose template shows neither field
    std::string refusal;           // why nothing can be imported, if so
};

// Converts the collection. Reads nothing but its arguments.
AnkiImport convertAnki(const AnkiCollection& collection, const AnkiOptions& options,
                       const StoredLessons& stored);

// The card's graded reviews that count, as Anki's FSRS takes them: entries before the last
// reset (Forget) dropped, and those of an older reset that left no entry (the last run of
// learning reviews starts the history); then entries without a grade and crammed ones left out.
// complete: whether the history starts with a learning review.
std::vector<AnkiReviewOf> reviewsThatCount(std::span<const AnkiReview> log, bool& complete,
                                           int& leftOut);
