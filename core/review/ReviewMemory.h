// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a review, the progress screen and --due start from: the dictionary's cards, its review
// log, and the states the log gives the cards with the learner's weights (FILE.fsrs).
#include "dictionary/DictionaryFile.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <string>

struct ReviewMemory {
    CardDeck deck;
    ReviewLog log;
    std::string notice; // what was wrong with the log or the weights, to tell once; often empty
};

// Reads the open dictionary's records and the whole log beside it, and replays the log into
// the cards on the learner days of day's calendar. Throws FileError: the dictionary's failures say
// where they happened (place()), the log's, when it cannot be read, do not.
// use: whether the log is read for a review (which may set it aside) or only consulted; page:
// the dictionary's code page; settings: the retention and rest days that set the due days.
ReviewMemory readReviewMemory(DictionaryFile& dictionary, CodePage page, const ReviewDay& day,
                              LogUse use, const ReviewSettings& settings);
