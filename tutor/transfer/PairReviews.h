// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reviews brought in from elsewhere, named by their pair rather than by a record: each goes to
// the record that holds the pair, in the log beside the dictionary, once.
#include "dictionary/DictionaryFile.h"
#include "review/ReviewEntry.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <vector>

struct PairReview {
    int lesson = 0;
    std::string turkishField; // the pair's words as their 16-byte record fields
    std::string englishField;
    std::int64_t time = 0;
    Direction direction = Direction::TurkishShown;
    Grade grade = Grade::Again;
};

struct PairReviewCount {
    std::size_t added = 0;
    std::size_t present = 0; // the log held them already
    std::size_t noPair = 0;  // no record holds their pair
};

// Finds each review's record by the import's duplicate rule (the lowest record when several
// hold the pair; a review of a pair no record holds is passed over) and appends the reviews the log does not hold yet, in one durable write.
// Opens and closes the dictionary. Throws FileError.
PairReviewCount appendPairReviews(DictionaryFile& dictionary, CodePage page,
                                  const std::vector<PairReview>& reviews);
