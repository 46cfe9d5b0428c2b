// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dictionary/DictionaryFile.h"
#include "text/CodePage.h"
#include "transfer/DelimitedReader.h"

#include <optional>
#include <ostream>
#include <string>

struct ExportOptions {
    CodePage codePage = CodePage::Cp437;
    TableFormat format = TableFormat::Tsv;
    // The lessons as the title screen takes them ("1,3-5"); every lesson when not given.
    std::optional<std::string> lessons;
    // A UTF-8 byte order mark first, by which a spreadsheet knows the encoding of a CSV file.
    bool byteOrderMark = false;
    // Anki's "Notes in Plain Text" instead: its header lines, then Turkish, English and the
    // deck "Lesson N", tab-separated, so that Anki takes each lesson as a deck in one import.
    bool anki = false;
};

// Writes a header line and then the pairs of the dictionary in file order as UTF-8, one a line,
// leaving out deleted records. Each word is its stored field without the padding blanks, every
// byte shown as the character TableGlyphs.h gives it, mostly its code page glyph, so control
// bytes come out as their glyphs (byte 9 as ○) and an import gives the same bytes back. CSV cells
// are quoted as RFC 4180 asks, with CR LF line ends; TSV lines end in LF. Opens and closes the
// dictionary. Returns the pairs written.
int exportPairs(DictionaryFile& dictionary, const ExportOptions& options, std::ostream& out);
