// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Another copy of the dictionary (another machine's, a sync tool's conflict copy) merged into
// this one: the pairs this one lacks, then the reviews of the other's log.
#include "dictionary/DictionaryFile.h"
#include "review/ReviewDay.h"
#include "text/CodePage.h"

#include <cstddef>
#include <optional>
#include <string>

struct DictionaryMergeCount {
    int pairsAdded = 0;
    // nullopt when no review log lies beside the other copy.
    std::optional<std::size_t> reviewsAdded;
    std::size_t unreadable = 0; // entries of the other log that could not be read
    std::string notice;         // what was found wrong with this dictionary's log, if anything
    bool copyRemoved = false;   // the other was a sync tool's conflict copy of this one
};

// Appends the pairs of the dictionary at otherPath that this one does not hold (by the
// import's duplicate rule, into the same lessons, as an import appends them: each once, even
// beside another import), then merges otherPath's review log into this one's, each review
// once, a review of a pair that stands elsewhere here counted for it. Pairs the other copy
// changed or deleted are not carried. A sync tool's conflict copy of this dictionary, beside
// it, is removed once everything it added is on the disk, its log with it when there is one
// (unless that could not be read). Throws FileError: a refusal (no dictionary there, this
// dictionary itself) with an empty place, a failure of this dictionary with its place.
DictionaryMergeCount mergeDictionary(DictionaryFile& dictionary, const std::string& otherPath,
                                     CodePage page, const ReviewDay& day);

// What the learner is told of a sync tool's conflict copies of the dictionary at path, which
// are never merged without asking (their pairs may differ): each one's name and the whole
// command that merges it; empty when there are none.
std::string dictionaryConflictNotice(const std::string& path);
