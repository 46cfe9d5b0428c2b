#pragma once

#include "dictionary/DictionaryFile.h"
#include "text/CodePage.h"
#include "transfer/DelimitedReader.h"

#include <istream>
#include <optional>
#include <ostream>

struct ImportOptions {
    CodePage codePage = CodePage::Cp437;
    std::optional<int> lesson; // for two-column rows
    bool skipBad = false;      // append the good pairs even when some lines are bad
};

struct ImportSummary {
    int read = 0; // pairs read, bad ones included; header and blank lines are not pairs
    int added = 0;
    int alreadyPresent = 0; // in the dictionary before, or earlier in the same input
    int skipped = 0;        // bad lines
    bool refused = false;   // bad lines without skipBad: nothing was written
};

// Checks every row of in and lists each bad one on problems ("line 4: ..."), then appends the
// pairs that the dictionary does not hold yet (same lesson and the same words as stored) through
// its locked, durable append, so running the same import twice adds nothing the second time.
// Nothing is written when a line is bad and skipBad is off, or when the pairs would not fit.
// The input is read once, a row at a time; the pairs to add wait in the duplicate index, so memory
// is that index (about 50 bytes a pair) and one batch of records being appended. Opens and closes
// the dictionary, and creates a missing one only to append to it; its failures come as
// DictionaryError.
ImportSummary importPairs(std::istream& in, TableFormat format, DictionaryFile& dictionary,
                          const ImportOptions& options, std::ostream& problems);
