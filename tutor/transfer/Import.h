// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dictionary/DictionaryFile.h"
#include "text/CodePage.h"
#include "transfer/DelimitedReader.h"
#include "transfer/PairSource.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct ImportOptions {
    CodePage codePage = CodePage::Cp437;
    std::optional<int> lesson; // for two-column rows
    bool skipBad = false;      // append the good pairs even when some lines are bad
    bool fold = false;         // store Turkish letters that 437 lacks in 437's spelling
};

// How the input is read, beyond its format: what --delimiter, --columns and --encoding say.
struct InputOptions {
    std::optional<char> delimiter;
    std::vector<std::string> columns;
    std::string encoding; // as iconv names it; empty for UTF-8, or UTF-16 with its mark
};

// Why an import stopped before it had appended every new pair: a file failure (message and
// place as a FileError gives them), a full dictionary, or a failed read of the input.
struct ImportFailure {
    std::string message;
    std::string place;
    bool inInput = false; // the input could not be read; place is then empty
};

// How an import ended. When several hold, the first of this order is the one: an input that
// could not be read, an append that failed, an input refused whole, a line too long, too many
// lines, bad lines.
enum class ImportEnd {
    Appended,        // every new pair is in the dictionary (there may have been none)
    InputUnreadable, // failure->inInput
    AppendFailed,    // failure: `added` of the toAdd pairs went in first
    InputRefused,    // refusal: its encoding or --columns; nothing written
    LineTooLong,     // tooLongLine; nothing written
    TooManyLines,    // the input was cut short after MAX_INPUT_LINES; nothing written
    BadLines,        // skipped lines without skipBad; nothing written
};

struct ImportSummary {
    int read = 0; // pairs read, bad ones included; header and blank lines are not pairs
    int added = 0;
    int alreadyPresent = 0;    // in the dictionary before, or earlier in the same input
    int skipped = 0;           // bad lines
    bool refused = false;      // bad lines without skipBad, or a cut: nothing was written
    int tooLongLine = 0;       // the line that was too long; the input was not read past it
    bool tooManyLines = false; // the input was not read past MAX_INPUT_LINES
    int toAdd = 0;             // new pairs found in the input
    std::string refusal;       // why the whole input was refused (its encoding, --columns), if so
    std::vector<std::string> header;        // the names of the header row or "#columns:", if any
    std::vector<std::string> unknownHeader; // the header's names, when none is known and lines
                                            // are bad: --columns was likely needed
    char delimiter = ',';                   // the one the columns were split at
    std::optional<ImportFailure> failure;   // `added` of the toAdd pairs were appended first

    ImportEnd end() const;
};

// Checks every row of in and lists each bad one on problems ("line 4: ..."), then appends the
// pairs that the dictionary does not hold yet (same lesson, and the same words as stored where
// I, İ, ı and i count as one letter, as answers count them) through
// its locked, durable append, so running the same import twice adds nothing the second time.
// The new pairs go in as one journalled append (DictionaryFile::appendUnseen), checked again
// under its lock against the records other programs appended meanwhile, so two imports of one
// file at once add each pair once, and an append cut short is undone at the next opening.
// Nothing is written when a line is bad and skipBad is off, or when the pairs would not fit, and
// nothing is kept of an append that fails. The input is read once, a row at a time, before the
// lock is taken; the pairs to add wait in the duplicate index, so memory is that index (about
// 110 bytes a pair, for at most as many pairs as fit) and the records being appended. Opens and
// closes the dictionary, and creates a missing one only to append to it.
// The table's layout is told from its first lines (TableLayout.h), a header row passed over and
// its names used to pick the columns, and a last line without a line end taken with a warning.
// beforeAppend is called once the pairs to add are known and before the first is appended:
// where another program's append meets the import, which a test makes happen there.
ImportSummary importPairs(std::istream& in, TableFormat format, const InputOptions& input,
                          DictionaryFile& dictionary, const ImportOptions& options,
                          std::ostream& problems, const std::function<void()>& beforeAppend = {});
// The same for UTF-8 input and no choices of its reading.
ImportSummary importPairs(std::istream& in, TableFormat format, DictionaryFile& dictionary,
                          const ImportOptions& options, std::ostream& problems);
