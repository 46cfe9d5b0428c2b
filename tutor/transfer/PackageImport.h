// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An Anki package into the dictionary: its notes as pairs through the table import's checks
// and append, then its cards' histories into the review log.
#include "dictionary/DictionaryFile.h"
#include "transfer/AnkiNotes.h"
#include "transfer/Import.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

struct PackageReviewCount {
    std::size_t added = 0;
    std::size_t present = 0; // the log held them already
    std::size_t noPair = 0;  // no record holds their pair
};

struct PackageSummary {
    AnkiImport anki;                    // what the package held, and what was left out
    std::optional<ImportSummary> pairs; // once the pairs were imported
    PackageReviewCount reviews;
    std::string unreadable;                 // why the package could not be read, if so
    bool badNotes = false;                  // bad notes without --skip-bad: nothing written
    std::optional<FileError> reviewFailure; // the pairs went in, their reviews did not
};

// Reads the package at path (a zip opened read-only, its collection read in memory), converts
// it and appends what the dictionary and its log lack: importing it twice adds nothing. Nothing
// is written when the package cannot be read, when the collection cannot be taken whole (a note
// type without two fields, more decks than free lessons), when a note is bad and skipBad is
// off, or when the review log could not take the reviews (a FileError then). The problems are
// listed on problems, one a line; progress hears how far the reading is.
PackageSummary importPackage(const std::string& path, DictionaryFile& dictionary,
                             const ImportOptions& options, const std::vector<std::string>& fields,
                             std::ostream& problems, const AnkiProgress& progress = {});
