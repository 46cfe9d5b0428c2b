// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tutor takes from an Anki collection: note types with their fields and card
// templates, decks, notes, cards and the review log, read from the SQLite database of either
// storage schema (11: note types and decks as JSON in the col row; 18: tables of their own).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct AnkiTemplate {
    int ord = 0;
    std::string question; // the template's question format, {{Field}} and all
};

struct AnkiNoteType {
    std::int64_t id = 0;
    std::string name;
    bool cloze = false;
    std::vector<std::string> fields; // by their order
    std::vector<AnkiTemplate> templates;
};

struct AnkiDeck {
    std::int64_t id = 0;
    std::string name; // subdecks as "Parent::Child"
};

struct AnkiNote {
    std::int64_t id = 0;
    std::int64_t noteType = 0;
    std::vector<std::string> fields; // as stored, HTML and all
};

struct AnkiCard {
    std::int64_t id = 0;
    std::int64_t note = 0;
    std::int64_t deck = 0; // its home deck, when it is in a filtered deck for now
    int ord = 0;           // the template's index
};

// One entry of the review log, as the card's history needs it.
struct AnkiReview {
    std::int64_t id = 0; // the time of the review, in milliseconds since 1970
    std::int64_t card = 0;
    int ease = 0; // 1 Again to 4 Easy; 0 for rescheduling and resets
    int type = 0; // 0 learning, 1 review, 2 relearning, 3 filtered, 4 manual, 5 rescheduled
    int factor = 0;
    int interval = 0; // days when positive, seconds when negative
};

struct AnkiCollection {
    int schema = 0; // the col row's version
    std::vector<AnkiNoteType> noteTypes;
    std::vector<AnkiDeck> decks;
    std::vector<AnkiNote> notes;     // in the order of their ids
    std::vector<AnkiCard> cards;     // in the order of their ids
    std::vector<AnkiReview> reviews; // by card, then in time order
};

// A package or collection that cannot be read, with the reason for the learner.
class AnkiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Called now and then while the notes and the review log are read, with the numbers read so far.
using AnkiProgress = std::function<void(std::size_t notes, std::size_t reviews)>;

// Reads the SQLite database in bytes, named name for messages ("collection.anki2 in
// deck.apkg"). The database is opened read-only from memory: nothing is written anywhere.
// Throws AnkiError with SQLite's own message when it is no database, is damaged, or lacks the
// tables of a collection.
AnkiCollection readAnkiCollection(std::string bytes, const std::string& name,
                                  const AnkiProgress& progress = {});
