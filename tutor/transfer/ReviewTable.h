// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A review history as a CSV table, one row a review: its time in UTC, the pair's lesson and
// words as stored (UTF-8), the direction asked and the grade, so that a history can be read,
// kept or carried by any program.
#include "review/CardDeck.h"
#include "review/DueQueue.h"
#include "transfer/DelimitedReader.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <variant>

inline constexpr std::string_view REVIEW_TABLE_HEADER =
    "time,lesson,turkish,english,direction,grade";

// Writes the header row, then a row for each review that counts for a card of the chosen
// lessons, in the order of time.
void writeReviewTable(const CardDeck& deck, std::span<const ReviewEntry> reviews,
                      const LessonChoice& lessons, CodePage page, std::ostream& out);

// Whether a row is the header row (its names, in any case).
bool isReviewTableHeader(const TableRow& row);

// The review a row names, as this dictionary's card of its pair would log it, or what is
// wrong with the row, with what to do. now: a review after it is refused, as one before 1970.
std::variant<ReviewEntry, std::string> reviewOfRow(const TableRow& row, const CardDeck& deck,
                                                   CodePage page, std::int64_t now);
