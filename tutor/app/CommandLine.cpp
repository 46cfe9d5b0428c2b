// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "console/Console.h"
#include "text/CodePage.h"
#include "text/Selection.h"
#include "text/Utf8.h"
#include "transfer/TableLayout.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Turns the program's arguments and environment into one CommandLine, or into a UsageError that
// says what is wrong. The table of options drives both the parsing and the help text, so an
// option's name, value, help, command and companions stand in one entry. The parser finds an
// argument's entry, runs its action on the settings gathered so far, then lets the entry's command
// stand or refuses it. Checks that depend on several options wait until the last argument is read,
// which keeps the order of options free. The environment is asked after that, and defaults fill
// what is still unset.
constexpr std::string_view USAGE_HEAD =
    R"(Usage: VOCARINP [OPTION]... [FILE]
The vocabulary tutor, on the dictionary FILE (VOCARIN.DAT in the current
directory when no FILE is given).

)";

// The newline that opens this string leaves a blank line between the last option and the exit
// statuses.
constexpr std::string_view USAGE_TAIL = R"(
Exit status: 0 done, 1 bad input or a file failure, 2 a usage error.
)";

// The help of --speak spells this name out once more, so a new name has to be written in both
// places.
constexpr const char* SPEAK_VARIABLE = "VOCARINP_SPEAK";

// A retention as the help and the errors show it: 0.90.
std::string twoPlaces(double value) {
    // Room for 15 characters and the terminating NUL; snprintf cuts a longer number instead of
    // writing past the end. 0.9 comes out as "0.90".
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

// The ranges the help names are those the parsers check.
const std::string RETENTION_RANGE = twoPlaces(MIN_RETENTION) + " to " + twoPlaces(MAX_RETENTION);
// These strings are built at program start in the order they are defined, so each stands below
// those it is made from. They also have to stay above OPTIONS, whose entries hold views into the
// help strings and not copies.
const std::string NEW_PER_DAY_RANGE = "0 to " + std::to_string(MAX_NEW_PER_DAY);
// The NOT_ texts start with a verb because the name of the option or of the variable is put in
// front: "--retention must be a decimal from ...".
const std::string NOT_A_RETENTION = "must be a decimal from " + RETENTION_RANGE;
const std::string NOT_A_DAYS_ALLOWANCE = "must be a whole number from " + NEW_PER_DAY_RANGE;
const std::string RETENTION_HELP = "the chance of recall at which a card falls due, " +
                                   RETENTION_RANGE + "; " + twoPlaces(DEFAULT_RETENTION) +
                                   " unless set here or in " + RETENTION_VARIABLE;
const std::string NOT_REST_DAYS =
    "takes weekday names separated by commas, like sat,sun, or none, and leaves one day at least";
// The first piece has to be a std::string: two character pointers cannot be joined with +.
const std::string REST_DAYS_HELP =
    std::string("weekdays on which no card falls due where its interval leaves a choice, "
                "like sat,sun, or none; unless set here or in ") +
    REST_DAYS_VARIABLE + ", the weekdays your reviews of the last four weeks left out";
const std::string NOT_AN_HOUR = "must be a whole hour from 0 to " + std::to_string(MAX_DAY_STARTS);
const std::string DAY_STARTS_HELP =
    "the local hour at which a learner's day begins, 0 to " + std::to_string(MAX_DAY_STARTS) +
    ", so that a review after midnight counts on the day before; " +
    std::to_string(DEFAULT_DAY_STARTS) + " unless set here or in " + DAY_STARTS_VARIABLE;
const std::string NEW_PER_DAY_HELP =
    "new cards a review takes a day at most, " + NEW_PER_DAY_RANGE + "; " +
    std::to_string(DEFAULT_NEW_PER_DAY) + " unless set here or in " + NEW_PER_DAY_VARIABLE;

// The help fits a terminal of 80 columns with the last one free, where some terminals would
// wrap a full line.
constexpr std::size_t HELP_COLUMNS = 79;

// What the options have said so far; an action fills in its part. The settings that the
// environment may also give are kept apart, so that the option wins over the environment.
struct Given {
    CommandLine line;
    std::optional<CodePage> codePage;
    std::optional<double> retention;
    std::optional<int> newPerDay;
    std::optional<int> dayStarts;
    std::optional<RestDays> restDays;
};

// An action takes the option's value ("" for an option without one) and returns what is wrong
// with it, which the error shows after the option's name.
using Action = std::optional<std::string> (*)(Given&, std::string_view value);

// One row of the option table. Entries name their fields in the order declared here, as designated
// initializers require. Each entry needs an action, since Parser::option() calls it without a test
// for null; an option that just asks for a command uses nothingMore.
struct Option {
    std::string_view name;
    std::string_view shortName = {}; // "-h", say; empty when it has none
    std::string_view value = {};     // its placeholder in the help; empty when it takes no value
    std::string_view help;           // one paragraph, wrapped to fit beside the column of names
    Action action = nullptr;
    Command command = Command::Tutor; // the command the option asks for, if any
    unsigned goesWith = 0;            // the commands it is refused without (of with()), if any
};

// One bit for each command, so that goesWith can hold a set of them: with(Command::Import) |
// with(Command::ImportReviews) allows either. The enumerators therefore have to stay below the
// number of bits in an unsigned, and 0 is left to mean that no command is required.
constexpr unsigned with(Command command) {
    return 1u << static_cast<unsigned>(command);
}

// Ignores the case of text but not of suffix, which has to be given in lower case: "OUT.CSV" ends
// with ".csv", while a suffix of ".CSV" would match nothing.
bool endsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        // Without this return the start computed below would lie before the beginning of a short
        // text.
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char suffixChar, char textChar) {
                          // tolower is defined for the values of unsigned char and EOF; a byte of
                          // a UTF-8 name may be negative as a plain char, hence the cast.
                          return suffixChar == std::tolower(static_cast<unsigned char>(textChar));
                      });
}

std::optional<std::string> chooseCodePage(Given& given, std::string_view value) {
    // A failed parse leaves the setting empty, which doubles as the sign of the error. When the
    // option is given twice, the later value replaces the earlier one. The actions for lesson,
    // delimiter, retention, new cards, start of day and rest days work the same way.
    given.codePage = codepage::named(value);
    return given.codePage ? std::nullopt : std::optional<std::string>(NOT_A_CODE_PAGE);
}

// OUT of --export: its name's ending picks the format written, unless --anki chooses it.
bool namesATable(std::string_view name) {
    return name == "-" || endsWith(name, ".csv") || endsWith(name, ".tsv");
}

std::optional<std::string> nameExportTable(Given& given, std::string_view value) {
    if (value.empty()) {
        return "needs a file name, or -";
    }
    given.line.table = std::string(value);
    given.line.tableFormat = endsWith(value, ".csv") ? TableFormat::Csv : TableFormat::Tsv;
    return std::nullopt;
}

// IN of --import: any name, since the delimiter is told from the lines themselves (a flash-card
// program's export ends in .txt); a name ending in .csv only makes a comma the fallback.
std::optional<std::string> nameImportTable(Given& given, std::string_view value) {
    if (value.empty()) {
        return "needs a file name, or -";
    }
    given.line.table = std::string(value);
    given.line.tableFormat = endsWith(value, ".csv") ? TableFormat::Csv : TableFormat::Tsv;
    return std::nullopt;
}

// OUT of --export-reviews and IN of --import-reviews: always CSV.
std::optional<std::string> nameReviewTable(Given& given, std::string_view value) {
    if (value.empty()) {
        return "needs a file name, or -";
    }
    // The table's name and format are shared by the export, the import and both review tables. One
    // cannot take the place of another unnoticed, because ask() refuses two different actions in
    // one call.
    given.line.table = std::string(value);
    given.line.tableFormat = TableFormat::Csv;
    return std::nullopt;
}

std::optional<std::string> chooseLessons(Given& given, std::string_view value) {
    // Looks at the characters and not at their order: "3-" or ",," passes here just as "1,3-5"
    // does, so whoever reads the list has to cope with such forms.
    if (value.empty() || value.find_first_not_of("0123456789,-") != std::string_view::npos) {
        return "takes lesson numbers with commas and dashes, like 1,3-5";
    }
    given.line.lessons = std::string(value);
    return std::nullopt;
}

std::optional<std::string> chooseLesson(Given& given, std::string_view value) {
    given.line.lesson = lessonNumber(value);
    return given.line.lesson ? std::nullopt
                             : std::optional<std::string>("must be a number from 1 to 99");
}

std::optional<std::string> skipBadLines(Given& given, std::string_view) {
    given.line.skipBad = true;
    return std::nullopt;
}

std::optional<std::string> leaveOutByteOrderMark(Given& given, std::string_view) {
    given.line.noBom = true;
    return std::nullopt;
}

std::optional<std::string> chooseDelimiter(Given& given, std::string_view value) {
    given.line.delimiter = delimiterNamed(value);
    return given.line.delimiter
               ? std::nullopt
               : std::optional<std::string>("must be comma, semicolon, tab or a single character");
}

// Two or three items: the Turkish and English columns, or the lesson's before them.
std::optional<std::string> chooseColumns(Given& given, std::string_view value) {
    std::vector<std::string> items;
    // The bound is <= so that a comma at the end yields an empty last item, which is refused
    // below. "2,4," gives "2", "4" and "", the last one read at from == 4, where substr still
    // accepts the position. An empty value gives one empty item and is refused as well.
    for (std::size_t from = 0; from <= value.size();) {
        const std::size_t end = std::min(value.find(',', from), value.size());
        items.emplace_back(value.substr(from, end - from));
        from = end + 1;
    }
    const bool named = std::ranges::none_of(items, &std::string::empty);
    if ((items.size() != 2 && items.size() != 3) || !named) {
        return "takes the lesson, Turkish and English columns (or the Turkish and English ones) "
               "by number or header name, like 2,4,5";
    }
    given.line.columns = std::move(items);
    return std::nullopt;
}

// Needs exactly one comma with text on both sides. In "Back,Front" the comma is at 4, giving
// "Back" and "Front"; ",Front", "Back," and "a,b,c" are refused.
std::optional<std::string> chooseFields(Given& given, std::string_view value) {
    const auto comma = value.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == value.size() ||
        value.find(',', comma + 1) != std::string_view::npos) {
        return "takes the Turkish and the English field of the notes, by name or by number from "
               "1, like Back,Front or 2,1";
    }
    given.line.fields = {std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
    return std::nullopt;
}

std::optional<std::string> exportForAnki(Given& given, std::string_view) {
    // The table format chosen from the file name is left as it is; the flag also makes parse()
    // drop its demand for a name in .csv or .tsv.
    given.line.anki = true;
    return std::nullopt;
}

std::optional<std::string> chooseEncoding(Given& given, std::string_view value) {
    // Only an empty name is refused at this point; an encoding that nobody knows gets through the
    // command line.
    if (value.empty()) {
        return "needs the name of an encoding, such as windows-1254";
    }
    given.line.encoding = std::string(value);
    return std::nullopt;
}

std::optional<std::string> nameOtherLog(Given& given, std::string_view value) {
    if (value.empty()) {
        return "needs the name of another review log";
    }
    given.line.otherLog = std::string(value);
    return std::nullopt;
}

std::optional<std::string> nameOtherDictionary(Given& given, std::string_view value) {
    if (value.empty()) {
        return "needs the name of another copy of the dictionary";
    }
    given.line.otherDictionary = std::string(value);
    return std::nullopt;
}

std::optional<std::string> nameWord(Given& given, std::string_view value) {
    if (value.empty()) {
        return "needs a word";
    }
    given.line.word = std::string(value);
    return std::nullopt;
}

std::optional<std::string> chooseRetention(Given& given, std::string_view value) {
    given.retention = parseRetention(value);
    return given.retention ? std::nullopt : std::optional<std::string>(NOT_A_RETENTION);
}

std::optional<std::string> chooseNewPerDay(Given& given, std::string_view value) {
    given.newPerDay = parseNewPerDay(value);
    return given.newPerDay ? std::nullopt : std::optional<std::string>(NOT_A_DAYS_ALLOWANCE);
}

std::optional<std::string> chooseDayStarts(Given& given, std::string_view value) {
    given.dayStarts = parseDayStarts(value);
    return given.dayStarts ? std::nullopt : std::optional<std::string>(NOT_AN_HOUR);
}

std::optional<std::string> chooseRestDays(Given& given, std::string_view value) {
    given.restDays = parseRestDays(value);
    return given.restDays ? std::nullopt : std::optional<std::string>(NOT_REST_DAYS);
}

std::optional<std::string> foldLetters(Given& given, std::string_view) {
    given.line.fold = true;
    return std::nullopt;
}

std::optional<std::string> speakWords(Given& given, std::string_view) {
    given.line.speak = true;
    return std::nullopt;
}

std::optional<std::string> backToDefaults(Given& given, std::string_view) {
    given.line.defaults = true;
    return std::nullopt;
}

// For options whose whole effect is the command named in their entry.
std::optional<std::string> nothingMore(Given&, std::string_view) {
    return std::nullopt;
}

// Every option, in the order --help lists them. An option's name is written here only.
const Option OPTIONS[] = {
    {.name = "--code-page",
     .value = CODE_PAGE_CHOICES,
     .help = "the code page of the dictionary, the screen and the keyboard; 437 unless set "
             "here or in VOCARINP_CODE_PAGE",
     .action = chooseCodePage},
    {.name = "--export",
     .value = "OUT",
     .help = "write the pairs as UTF-8 to OUT: CSV when OUT ends in .csv, TSV when it ends "
             "in .tsv or is - (the standard output), Anki's notes in plain text with --anki",
     .action = nameExportTable,
     .command = Command::Export},
    {.name = "--lessons",
     .value = "LIST",
     .help = "only these lessons, as at the title screen (1,3-5)",
     .action = chooseLessons,
     .goesWith = with(Command::Export) | with(Command::Review) | with(Command::ExportReviews)},
    {.name = "--anki",
     .help = "write Anki's \"Notes in Plain Text\": Turkish, English and the deck Lesson N, "
             "tab-separated, with the header lines that make Anki import them in one step",
     .action = exportForAnki,
     .goesWith = with(Command::Export)},
    {.name = "--no-bom",
     .help = "no UTF-8 byte order mark at the start of a CSV file",
     .action = leaveOutByteOrderMark,
     .goesWith = with(Command::Export)},
    {.name = "--import",
     .value = "IN",
     .help = "append the pairs of the table IN (- for the standard input): "
             "lesson, Turkish, English, the delimiter and a header row told from the file; "
             "or the notes and review history of the Anki package IN (.apkg, .colpkg), "
             "a lesson a deck; pairs and reviews already there are not added again",
     .action = nameImportTable,
     .command = Command::Import},
    {.name = "--lesson",
     .value = "N",
     .help = "the lesson of lines with two columns, or of every note of a package",
     .action = chooseLesson,
     .goesWith = with(Command::Import)},
    {.name = "--delimiter",
     .value = "D",
     .help = "the delimiter between columns: comma, semicolon or tab; told from the first "
             "lines when not given",
     .action = chooseDelimiter,
     .goesWith = with(Command::Import)},
    {.name = "--columns",
     .value = "L,T,E",
     .help = "the lesson, Turkish and English columns (or T,E with --lesson), by number "
             "from 1 or by the header's names; others are ignored",
     .action = chooseColumns,
     .goesWith = with(Command::Import)},
    {.name = "--encoding",
     .value = "NAME",
     .help = "the encoding of IN when it is not UTF-8 (windows-1254, iso-8859-9, any that "
             "iconv knows); UTF-16 is known by its byte order mark",
     .action = chooseEncoding,
     .goesWith = with(Command::Import)},
    {.name = "--fields",
     .value = "T,E",
     .help = "the Turkish and English fields of a package's notes, by name or by number "
             "from 1; the first two when not given",
     .action = chooseFields,
     .goesWith = with(Command::Import)},
    {.name = "--skip-bad",
     .help = "append the good lines even when some are bad",
     .action = skipBadLines,
     .goesWith = with(Command::Import) | with(Command::ImportReviews)},
    {.name = "--fold",
     .help = "store the Turkish letters that code page 437 lacks as its starter dictionary "
             "spells them (ş as S, ğ as G, ı and İ as I) instead of refusing the line",
     .action = foldLetters,
     .goesWith = with(Command::Import)},
    {.name = "--review",
     .help = "review the cards due now, then new ones, and exit",
     .action = nothingMore,
     .command = Command::Review},
    {.name = "--due",
     .help = "print the cards due now, new and in all (12 due, 40 new, 590 cards)",
     .action = nothingMore,
     .command = Command::Due},
    {.name = "--merge-reviews",
     .value = "OTHER",
     .help = "add to FILE's review log the reviews of the log OTHER that it lacks (another "
             "machine's FILE.reviews); merging again adds nothing",
     .action = nameOtherLog,
     .command = Command::MergeReviews},
    {.name = "--merge",
     .value = "OTHER",
     .help = "add to FILE the pairs of OTHER, another copy of it, that it lacks, then the "
             "reviews of OTHER.reviews; merging again adds nothing",
     .action = nameOtherDictionary,
     .command = Command::Merge},
    {.name = "--export-reviews",
     .value = "OUT",
     .help = "write every review of FILE's pairs to OUT (- for the standard output) as CSV, "
             "in the order of time: time,lesson,turkish,english,direction,grade",
     .action = nameReviewTable,
     .command = Command::ExportReviews},
    {.name = "--import-reviews",
     .value = "IN",
     .help = "add to FILE's review log the reviews of the CSV table IN (as --export-reviews "
             "writes it) that it does not hold yet; importing again adds nothing",
     .action = nameReviewTable,
     .command = Command::ImportReviews},
    {.name = "--lookup",
     .value = "WORD",
     .help = "print the meanings of WORD, Turkish or English, in the FreeDict dictionaries "
             "installed for dictd (in /usr/share/dictd, or the directories of DICTD_PATH), "
             "spelled as FILE's code page holds them",
     .action = nameWord,
     .command = Command::Lookup},
    {.name = "--speak",
     .help = "say each word asked, and each answer revealed, through espeak-ng when it is "
             "installed; F8 turns it on and off, and VOCARINP_SPEAK=1 turns it on",
     .action = speakWords},
    {.name = "--optimize",
     .help = "fit the memory model's weights to FILE's reviews, print how well they and the "
             "defaults predict them, and keep them in FILE.fsrs for the reviews, --due, the "
             "progress screen and the game",
     .action = nothingMore,
     .command = Command::Optimize},
    {.name = "--defaults",
     .help = "remove FILE.fsrs, so that the default weights are used again",
     .action = backToDefaults,
     .goesWith = with(Command::Optimize)},
    {.name = "--evaluate",
     .help = "print what --optimize prints, changing nothing",
     .action = nothingMore,
     .command = Command::Evaluate},
    {.name = "--retention", .value = "R", .help = RETENTION_HELP, .action = chooseRetention},
    {.name = "--new-per-day", .value = "N", .help = NEW_PER_DAY_HELP, .action = chooseNewPerDay},
    {.name = "--day-starts", .value = "H", .help = DAY_STARTS_HELP, .action = chooseDayStarts},
    {.name = "--rest-days", .value = "DAYS", .help = REST_DAYS_HELP, .action = chooseRestDays},
    {.name = "--help",
     .shortName = "-h",
     .help = "show this help and exit",
     .action = nothingMore,
     .command = Command::Help},
    {.name = "--version",
     .help = "show the version and exit",
     .action = nothingMore,
     .command = Command::Version},
};

// Gives the name of the first entry that asks for the command, or an empty view if there is none.
// Not meant for Command::Tutor: that is the default of every plain setting, so the first such
// entry, --code-page, would be found.
std::string_view nameOf(Command command) {
    const auto asking = std::ranges::find(OPTIONS, command, &Option::command);
    return asking == std::end(OPTIONS) ? std::string_view() : asking->name;
}

// "--export or --review"
std::string namesOf(unsigned commands) {
    std::string names;
    for (const Option& option : OPTIONS) {
        // Plain settings carry Command::Tutor by default and are passed over, so that the list
        // holds just the options that start a command. The names follow the table's order: the set
        // for --lessons reads "--export or --review or --export-reviews".
        if (option.command != Command::Tutor && (commands & with(option.command)) != 0) {
            names += (names.empty() ? "" : " or ") + std::string(option.name);
        }
    }
    return names;
}

// The left column of the help, such as "-h, --help" or "--export OUT".
std::string optionColumn(const Option& option) {
    std::string column = option.shortName.empty()
                             ? std::string(option.name)
                             : std::string(option.shortName) + ", " + std::string(option.name);
    return option.value.empty() ? column : column + ' ' + std::string(option.value);
}

// Columns on a terminal: UTF-8 continuation bytes take none.
std::size_t columnsOf(std::string_view text) {
    // The top two bits of a continuation byte are 10, so counting the other bytes counts code
    // points: "ş" is two bytes and one column. Each code point is taken as one column wide.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// The words of text in lines of at most width columns; a longer word has a line of its own.
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    // Starts with one empty line so that back() is valid from the first word on; an empty text
    // therefore gives one empty line, not none.
    std::vector<std::string> lines(1);
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find(' ', from), text.size());
        const std::string_view word = text.substr(from, end - from);
        std::string& line = lines.back();
        // The 1 is the space before the word. An empty line takes its word whatever the length, so
        // a word wider than the width is neither cut nor preceded by a blank line.
        if (!line.empty() && columnsOf(line) + 1 + columnsOf(word) > width) {
            // This may move the lines in memory and leave the reference line dangling, so it must
            // not be used after this point in the branch.
            lines.emplace_back(word);
        } else {
            if (!line.empty()) {
                line += ' ';
            }
            line += word;
        }
        from = end + 1;
    }
    return lines;
}

// Makes two passes over the table: the first finds the widest left column, the second writes every
// option padded to that width with its help wrapped beside it.
std::string usage() {
    std::size_t width = 0;
    for (const Option& option : OPTIONS) {
        // Widths here and in the padding below are in bytes, so names and placeholders line up as
        // long as they are ASCII; the help itself is measured in columns.
        width = std::max(width, optionColumn(option).size());
    }
    // Two spaces before the left column and two after it make the 4. If the widest column were 21,
    // the indent would be 25 and the help would get 79 - 25 = 54 columns. The indent has to stay
    // below HELP_COLUMNS, since that subtraction is unsigned.
    const std::string indent(width + 4, ' ');
    std::string text(USAGE_HEAD);
    for (const Option& option : OPTIONS) {
        std::string help(option.help);
        if (option.goesWith != 0) {
            // The companions are told from goesWith, so the help cannot disagree with the check in
            // parse(): --skip-bad gets "with --import or --import-reviews: " in front of its text.
            // This comes before the wrapping so that the prefix counts towards the width.
            help = "with " + namesOf(option.goesWith) + ": " + help;
        }
        std::string column = optionColumn(option);
        column.resize(width, ' ');
        text += "  " + column + "  ";
        const std::vector<std::string> lines = wrapped(help, HELP_COLUMNS - indent.size());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            text += (n == 0 ? "" : indent) + lines[n] + '\n';
        }
    }
    return text + std::string(USAGE_TAIL);
}

UsageError error(std::string message) {
    return UsageError{std::move(message)};
}

// Holds the state of one parse. The position and the settings are not reset, so an object serves
// for a single call of parse().
class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

    std::variant<CommandLine, UsageError> parse(const Environment& environment);

private:
    std::optional<UsageError> option(std::string_view name, std::optional<std::string_view> value);
    std::optional<std::string_view> valueOf(std::optional<std::string_view> attached);
    std::optional<UsageError> ask(Command command);

    // A reference, not a copy: the vector and the characters its views point to have to outlive
    // the parser.
    const std::vector<std::string_view>& args_;
    // The next argument to read. parse() and valueOf() both advance it, which is how an argument
    // used as a value is kept from being read again as an option or a file.
    std::size_t next_ = 0;
    Given given_;
    // Which entries of OPTIONS were given, by their index in the table; parse() looks at it once
    // the command is known.
    std::bitset<std::size(OPTIONS)> seen_;
    std::vector<std::string_view> files_;
};

// The value joined to its option by "=", else the next argument.
std::optional<std::string_view> Parser::valueOf(std::optional<std::string_view> attached) {
    if (attached) {
        return attached;
    }
    if (next_ < args_.size()) {
        // The next argument is taken whatever it looks like, which lets "--export -" name the
        // standard output. It also means that "--lessons --anki" takes "--anki" as the list, which
        // chooseLessons then refuses.
        return args_[next_++];
    }
    return std::nullopt;
}

// --help outranks --version, and both leave any other command to run; the others (an export,
// an import, a review, --due, a merge) exclude each other.
std::optional<UsageError> Parser::ask(Command command) {
    Command& asked = given_.line.command;
    const auto isAction = [](Command c) {
        return c != Command::Tutor && c != Command::Help && c != Command::Version;
    };
    // The same action given twice is no conflict; the value of the later one stands.
    if (isAction(command) && isAction(asked) && asked != command) {
        return error(std::string(nameOf(asked)) + " and " + std::string(nameOf(command)) +
                     " cannot be given together");
    }
    // The command changes in two cases: nothing was asked yet, or --version was asked and --help
    // follows. In every other case the one asked first stays.
    if (asked == Command::Tutor || (!isAction(command) && asked == Command::Version)) {
        asked = command;
    }
    return std::nullopt;
}

// Handles one option from its name to its command and returns the error, if any. Names have to
// match in full, so a shortened "--exp" is unknown.
std::optional<UsageError> Parser::option(std::string_view name,
                                         std::optional<std::string_view> attached) {
    // The name comes from outside and goes into messages, hence the escaping. The value is not
    // repeated in them.
    const std::string shown = printable(name);
    const auto found = std::ranges::find_if(OPTIONS, [name](const Option& option) {
        return option.name == name || (!option.shortName.empty() && option.shortName == name);
    });
    if (found == std::end(OPTIONS)) {
        return error("unknown option " + shown);
    }
    const Option& option = *found;
    // Starts as an empty view and not as nullopt, so that an option without a value can pass
    // *value to its action below.
    std::optional<std::string_view> value = std::string_view();
    if (option.value.empty()) {
        if (attached) {
            return error(shown + " takes no value");
        }
    } else {
        value = valueOf(attached);
        if (!value) {
            return error(shown + " needs a value");
        }
    }
    // The action runs before ask(), so a bad value is reported ahead of a conflict between
    // commands. It may already have changed the settings when an error follows; that does no harm
    // because an error ends the parse and the settings are dropped.
    if (auto wrong = option.action(given_, *value)) {
        return error(shown + ' ' + *wrong);
    }
    seen_.set(static_cast<std::size_t>(found - std::begin(OPTIONS)));
    return option.command == Command::Tutor ? std::nullopt : ask(option.command);
}

// The environment's setting when no option gave it: nullopt and no error when it is unset.
template <typename Value>
std::optional<UsageError>
fromEnvironment(std::optional<Value>& given, const Environment& environment, const char* variable,
                std::optional<Value> (*parse)(std::string_view), std::string_view wrong) {
    const char* text = environment(variable);
    // An option's value wins before the variable is even parsed, so a malformed variable goes
    // unreported when the option is given. A variable set to nothing counts as unset.
    if (given || text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    given = parse(text);
    return given ? std::nullopt
                 : std::optional(error(std::string(variable) + ' ' + std::string(wrong)));
}

// Reads all arguments first, then checks how they fit together, then asks the environment and
// fills in defaults. It stops at the first error found.
std::variant<CommandLine, UsageError> Parser::parse(const Environment& environment) {
    bool optionsEnded = false;
    while (next_ < args_.size()) {
        const std::string_view arg = args_[next_++];
        // A lone "-" is a file name, not an option. After "--" everything is one, which allows a
        // dictionary whose name starts with a dash.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            files_.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            // Splits at the first "=", so "--import=a=b.csv" has the value "a=b.csv". "--import="
            // attaches an empty value, which the action refuses, rather than taking the next
            // argument.
            const auto equals = arg.find('=');
            const auto attached =
                equals == arg.npos ? std::nullopt : std::optional(arg.substr(equals + 1));
            if (auto failure = option(arg.substr(0, equals), attached)) {
                return *failure;
            }
        }
    }
    CommandLine& line = given_.line;
    // Returns ahead of the checks on files, companions and environment, so a bad variable cannot
    // keep the help from being shown. Errors in the options themselves have been reported by then,
    // whether they stood before or after --help.
    if (line.command == Command::Help || line.command == Command::Version) {
        return line;
    }
    if (files_.size() > 1) {
        return error("only one dictionary FILE may be given");
    }
    if (!files_.empty()) {
        line.dictionary = std::string(files_.front());
    }
    for (std::size_t n = 0; n < std::size(OPTIONS); ++n) {
        const Option& option = OPTIONS[n];
        // Done after the loop because the command may follow its companions: "--anki --export OUT"
        // is as good as the other order. With no command given, the tutor's bit is in no entry's
        // goesWith, so "--lessons 1" alone is refused.
        if (seen_.test(n) && option.goesWith != 0 && (option.goesWith & with(line.command)) == 0) {
            return error(std::string(option.name) + " goes with " + namesOf(option.goesWith));
        }
    }
    // The check that nameExportTable left open: "--export notes.txt" fails here, and passes with
    // --anki on either side of it.
    if (line.command == Command::Export && !line.anki && !namesATable(line.table)) {
        return error("--export needs a file name ending in .csv or .tsv, or - (--anki writes "
                     "any)");
    }
    if (auto wrong = fromEnvironment(given_.codePage, environment, CODE_PAGE_VARIABLE,
                                     codepage::named, NOT_A_CODE_PAGE)) {
        return *wrong;
    }
    // The variables are checked whatever the command, so a malformed retention stops an export
    // too, although the export has its own settings.
    if (auto wrong = fromEnvironment(given_.retention, environment, RETENTION_VARIABLE,
                                     parseRetention, NOT_A_RETENTION)) {
        return *wrong;
    }
    if (auto wrong = fromEnvironment(given_.newPerDay, environment, NEW_PER_DAY_VARIABLE,
                                     parseNewPerDay, NOT_A_DAYS_ALLOWANCE)) {
        return *wrong;
    }
    if (auto wrong = fromEnvironment(given_.dayStarts, environment, DAY_STARTS_VARIABLE,
                                     parseDayStarts, NOT_AN_HOUR)) {
        return *wrong;
    }
    if (auto wrong = fromEnvironment(given_.restDays, environment, REST_DAYS_VARIABLE,
                                     parseRestDays, NOT_REST_DAYS)) {
        return *wrong;
    }
    // The variable can turn speech on but not off: a value other than "1" is ignored without an
    // error, and --speak holds in any case.
    if (const char* speak = environment(SPEAK_VARIABLE); speak != nullptr) {
        line.speak = line.speak || std::string_view(speak) == "1";
    }
    line.codePage = given_.codePage.value_or(CodePage::Cp437);
    // True for a code page from the option or from the environment, so that a chosen 437 can be
    // told from the default 437.
    line.codePageChosen = given_.codePage.has_value();
    line.review.retention = given_.retention.value_or(DEFAULT_RETENTION);
    line.review.newPerDay = given_.newPerDay.value_or(DEFAULT_NEW_PER_DAY);
    line.review.dayStarts = given_.dayStarts.value_or(DEFAULT_DAY_STARTS);
    // Handed on without a default: an empty value says that nobody chose rest days, which differs
    // from a choice of none.
    line.review.restDays = given_.restDays;
    return line;
}

} // namespace

// The result owns its strings, so it may outlive args and the environment's texts.
std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string_view>& args,
                                                       const Environment& environment) {
    return Parser(args).parse(environment);
}

std::string usageErrorText(const UsageError& error) {
    return std::string(MESSAGE_PREFIX) + error.message + "\nTry 'VOCARINP --help'.\n";
}

std::string_view usageText() {
    // Built at the first call and kept for the rest of the run, so the returned view stays valid;
    // a view of a local string would dangle.
    static const std::string text = usage();
    return text;
}

// Copies text that is fit to show and writes every other byte as \x and two hex digits: a tab
// becomes \x09. Letters outside ASCII stay as they are if their UTF-8 is well formed.
std::string printable(std::string_view text) {
    std::string shown;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = nextCodePoint(text, pos);
        // Controls, C1 ones too, and bytes outside UTF-8 (which a terminal of 8-bit controls
        // would obey) are escaped, so that no name given from outside steers the terminal.
        if (c && *c >= 0x20 && (*c < 0x7F || *c > 0x9F)) {
            // nextCodePoint has moved pos past the character, so this copies all of its bytes.
            shown.append(text.substr(start, pos - start));
            continue;
        }
        // Goes back to just after the first byte, whatever nextCodePoint consumed, so that the
        // bytes are escaped one at a time: U+0085, stored as C2 85, becomes \xC2\x85.
        pos = start + 1;
        // Four characters and the NUL. The cast below keeps a byte above 7F from being widened as
        // a negative number, which would print as FFFFFF.. and be cut off.
        std::array<char, 5> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\x%02X",
                      static_cast<unsigned char>(text[start]));
        shown += escaped.data();
    }
    return shown;
}
