// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The year of a simulated learner of 1,000 cards that scripts/fsrs-reference/run simulate
// wrote, with the reference optimiser's figures on its items.
#include "dictionary/DictionaryFile.h"
#include "review/ReviewEntry.h"

#include <map>
#include <string>
#include <vector>

struct SimulatedLearner {
    std::vector<WordRecord> records;         // a pair for every two cards, lesson 1
    std::vector<ReviewEntry> entries;        // in the order of the file: card by card
    std::map<std::string, double> reference; // the header's figures: "reference items"...
};

// Times as the script gives them: day 0 starts on 2026-01-05 UTC, a card's reviews of one day
// an hour apart from 10:00, the cards of one hour a second apart in the order of the file.
SimulatedLearner simulatedLearner();
