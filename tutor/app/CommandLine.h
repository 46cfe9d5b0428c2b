// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the user asked for on the command line, checked before the terminal is touched.
#include "review/ReviewSettings.h"
#include "text/CodePage.h"
#include "transfer/DelimitedReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class Command {
    Tutor,
    Help,
    Version,
    Export,
    Import,
    Review,
    Due,
    MergeReviews,
    ExportReviews,
    ImportReviews,
    Merge,
    Optimize,
    Evaluate,
    Lookup,
};

struct CommandLine {
    Command command = Command::Tutor;
    std::string dictionary = "VOCARIN.DAT";
    // --code-page, else VOCARINP_CODE_PAGE, when codePageChosen; else codePageFor() asks the
    // dictionary's content.
    CodePage codePage = CodePage::Cp437;
    bool codePageChosen = false; // by --code-page or the environment
    // OUT of --export and --export-reviews, IN of --import (a table or an Anki package) and
    // --import-reviews; "-" is the standard output or input
    std::string table;
    TableFormat tableFormat = TableFormat::Tsv; // CSV when table ends in .csv
    std::optional<std::string> lessons;         // --lessons as typed
    std::optional<int> lesson;                  // --lesson
    bool skipBad = false;
    bool fold = false;                // --fold
    bool noBom = false;               // --no-bom: a CSV export without the byte order mark
    std::optional<char> delimiter;    // --delimiter
    std::vector<std::string> columns; // --columns, its items
    std::string encoding;             // --encoding
    std::vector<std::string> fields;  // --fields, the Turkish and English field of a package
    bool anki = false;                // --anki: the export as Anki's "Notes in Plain Text"
    std::string otherLog;             // OTHER of --merge-reviews
    std::string otherDictionary;      // OTHER of --merge
    std::string word;                 // WORD of --lookup, as typed (UTF-8)
    bool speak = false;               // --speak, or VOCARINP_SPEAK=1
    bool defaults = false;            // --defaults: back to the default weights
    ReviewSettings review;
};

// The exit status of a usage error.
inline constexpr int USAGE_EXIT_CODE = 2;

struct UsageError {
    std::string message; // one line for standard error
};

// The environment's value of a variable, or null; std::getenv in the program.
using Environment = std::function<const char*(const char* name)>;

// args without the program's name. An option wins over its variable in the environment
// (VOCARINP_SPEAK, VOCARINP_CODE_PAGE, VOCARINP_RETENTION, VOCARINP_NEW_PER_DAY,
// VOCARINP_REST_DAYS, VOCARINP_DAY_STARTS), also over a bad value there.
std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string_view>& args,
                                                       const Environment& environment);

// The usage that --help prints.
std::string_view usageText();

// What standard error gets for a usage error: its message, then where the usage is.
std::string usageErrorText(const UsageError& error);

// text with every control (C0, DEL and C1) and every byte outside UTF-8 written as \xNN, so
// that no argument or path acts on the terminal it is reported to.
std::string printable(std::string_view text);

// The code page of the command's dictionary by the rule both programs keep: the one given,
// else what the dictionary's content shows, else 437.
CodePage codePageFor(const CommandLine& line);
