// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turns one row of an imported table into a pair as the tutor would store it, or says why not.
#include "dictionary/DictionaryFile.h"
#include "text/CodePage.h"
#include "transfer/DelimitedReader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A word longer than this many bytes in the code page does not fit its field.
inline constexpr std::size_t WORD_BYTES = 16;

// A word in the code page, upper-cased, blanks around it removed, as its record field.
struct WordField {
    std::array<char, WORD_BYTES> bytes{}; // the word, then blanks
    std::size_t length = 0;

    std::string_view word() const { return {bytes.data(), length}; }
    std::string_view field() const { return {bytes.data(), bytes.size()}; }
};

struct ImportedPair {
    int lesson = 0; // 1..99
    WordField turkish;
    WordField english;
};

// The record that holds the pair, as the dictionary stores it.
WordRecord recordOf(const ImportedPair& pair);

struct PairRules {
    CodePage codePage = CodePage::Cp437;
    std::optional<int> lesson; // the lesson of two-column rows
    // Store a Turkish letter that 437 lacks in 437's spelling (ş as S) instead of refusing it.
    bool fold = false;
    // --code-page 857 keeps the dictionary's letters (it is new or empty, or holds only bytes
    // that read alike in both); into one that holds other 437 letters it would change them.
    bool pageOpen = true;
    char delimiter = ','; // named when a row has too few columns
};

// Fills pair from the row, or gives the reason it is no pair (pair is then partly filled). The
// pair is the caller's, so that the words are read where they stay rather than copied out. The
// reason names the column and never repeats the row's text, so that no byte of the input
// reaches the user's terminal.
std::optional<std::string> checkRow(const TableRow& row, const PairRules& rules,
                                    ImportedPair& pair);

// A row whose cells are all blank: an empty line, or ",," from a spreadsheet's unused rows.
bool isBlankRow(const TableRow& row);
