// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/ReviewTable.h"

#include "text/Text.h"
#include "transfer/PairCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Turns logged reviews into CSV rows and one parsed row back into a review entry. Writing finds
// the card of each entry, drops those without a card or outside the chosen lessons, sorts by time
// and converts the stored words to UTF-8. Reading goes the other way: a row is checked cell by
// cell, its pair is looked up in the deck, and the deck makes the entry; the first check that
// fails returns its message instead. Both directions share the time format and the two direction
// names below, so a change to either must keep written rows readable.
constexpr std::string_view TURKISH_SHOWN = "tr-en";
constexpr std::string_view ENGLISH_SHOWN = "en-tr";
constexpr std::size_t REVIEW_COLUMNS = 6;

// "2027-01-05T08:00:00Z"
std::string utcText(std::int64_t time) {
    using namespace std::chrono;
    const sys_seconds at{seconds{time}};
    // floor rounds towards the past, so the time of day stays from 0 up to 24 hours even before
    // 1970: -1 gives 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss clock{at - day};
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text.data();
}

// Digits only, of exactly the text's length; nothing for anything else.
std::optional<int> digitsValue(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// The seconds since 1970 that "2027-01-05T08:00:00Z" names, exactly in that form.
std::optional<std::int64_t> utcTime(std::string_view text) {
    using namespace std::chrono;
    constexpr std::string_view SHAPE = "dddd-dd-ddTdd:dd:ddZ";
    // The length is checked first, so the loop and the fixed offsets below can index the text
    // freely.
    if (text.size() != SHAPE.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < SHAPE.size(); ++i) {
        if (SHAPE[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != SHAPE[i]) {
            return std::nullopt;
        }
    }
    // The dereference relies on the loop above, which has proved that these positions hold digits.
    const auto field = [&](std::size_t at, std::size_t length) {
        return *digitsValue(text.substr(at, length));
    };
    const year_month_day date{year{field(0, 4)}, month{static_cast<unsigned>(field(5, 2))},
                              day{static_cast<unsigned>(field(8, 2))}};
    const int hour = field(11, 2);
    const int minute = field(14, 2);
    const int second = field(17, 2);
    // ok() refuses days that the calendar lacks, such as 2027-02-30. A leap second, written as 60,
    // is refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // For 2027-01-05T08:00:00Z: 20823 days * 86400 + 8 * 3600 = 1799136000. The 64-bit factor
    // keeps the product from overflowing an int, as it would for dates after January 2038.
    return sys_days{date}.time_since_epoch().count() * std::int64_t{86'400} + hour * 3600 +
           minute * 60 + second;
}

// RFC 4180: quoted only where a comma, a quote or a line break would break the row.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is doubled: say "hi" becomes "say ""hi""" with the outer
        // quotes.
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + '"';
}

// The field is a fixed 16 bytes with no terminator, so its full size is passed and the padding
// spaces are trimmed before the conversion.
std::string wordOf(std::span<const char, 16> field, CodePage page) {
    return codepage::toUtf8(page, trimSpaces({field.data(), field.size()}));
}

// Only the cell is lower-cased, so name must be in lower case already, as the names in the header
// constant are.
bool sameName(std::string_view cell, std::string_view name) {
    return std::ranges::equal(trimSpaces(cell), name, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

void writeReviewTable(const CardDeck& deck, std::span<const ReviewEntry> reviews,
                      const LessonChoice& lessons, CodePage page, std::ostream& out) {
    struct Row {
        std::int64_t time;
        int slot;
        Grade grade;
    };
    std::vector<Row> rows;
    for (const ReviewEntry& entry : reviews) {
        const int slot = deck.cardOf(entry);
        // The empty array only fills the place of a lesson when there is no card. The test below
        // looks at slot first, so the lesson filter never sees it.
        const auto& lesson = slot < 0 ? std::array<char, 2>{} : deck.record(slot).lesson;
        // An empty lessons function means that no lesson was singled out, and reviews of every
        // lesson are kept.
        if (slot >= 0 && (!lessons || lessons({lesson.data(), lesson.size()}))) {
            rows.push_back({entry.time, slot, entry.grade});
        }
    }
    // Stable, so reviews logged in the same second keep the order they had in the log.
    std::ranges::stable_sort(rows, {}, &Row::time);
    out << REVIEW_TABLE_HEADER << "\r\n";
    for (const Row& row : rows) {
        const WordRecord& record = deck.record(row.slot);
        out << utcText(row.time) << ',' << deck.lesson(row.slot) << ','
            << csvField(wordOf(record.turkish, page)) << ','
            << csvField(wordOf(record.english, page)) << ','
            << (deck.direction(row.slot) == Direction::TurkishShown ? TURKISH_SHOWN : ENGLISH_SHOWN)
            << ',' << static_cast<int>(row.grade) << "\r\n";
    }
}

bool isReviewTableHeader(const TableRow& row) {
    std::vector<std::string_view> names;
    for (std::size_t from = 0; from < REVIEW_TABLE_HEADER.size();) {
        // After the last name find gives npos, which min turns into the size; from then becomes
        // size + 1 and the loop ends.
        const std::size_t end =
            std::min(REVIEW_TABLE_HEADER.find(',', from), REVIEW_TABLE_HEADER.size());
        names.push_back(REVIEW_TABLE_HEADER.substr(from, end - from));
        from = end + 1;
    }
    // The number of cells must match as well: equal is false for a row with a column missing or
    // added.
    return row.fault.empty() && std::ranges::equal(row.cells, names, sameName);
}

// The checks run from the row's form to its content, and the deck is searched last, when the cells
// are known to be usable. A caller gets the first fault only, even when a row has several.
std::variant<ReviewEntry, std::string> reviewOfRow(const TableRow& row, const CardDeck& deck,
                                                   CodePage page, std::int64_t now) {
    if (!row.fault.empty()) {
        return std::string(row.fault);
    }
    // Checked before a cell is indexed, since the code below reads cells 0 to 5 directly.
    if (row.cells.size() != REVIEW_COLUMNS) {
        return "needs the six columns " + std::string(REVIEW_TABLE_HEADER) + ", has " +
               std::to_string(row.cells.size());
    }
    const auto time = utcTime(trimSpaces(row.cells[0]));
    if (!time) {
        return std::string("time is not written as 2027-01-05T08:00:00Z (UTC)");
    }
    if (*time < 0) {
        return std::string("time is before 1970");
    }
    if (*time > now) {
        return std::string("time lies in the future (is this machine's clock right?)");
    }
    // The lesson and the two words, columns 1 to 3, are handed on as a three-cell row so that they
    // pass through checkRow like an imported pair. The line number goes with them.
    TableRow pairCells;
    pairCells.line = row.line;
    pairCells.cells = {row.cells[1], row.cells[2], row.cells[3]};
    ImportedPair pair;
    // A row from a dictionary in Turkish spelling finds its pair in one in 437's too.
    PairRules rules;
    rules.codePage = page;
    rules.fold = true;
    rules.pageOpen = false;
    if (auto fault = checkRow(pairCells, rules, pair)) {
        return *fault;
    }
    const std::string_view direction = trimSpaces(row.cells[4]);
    if (direction != TURKISH_SHOWN && direction != ENGLISH_SHOWN) {
        return std::string("direction is neither tr-en (Turkish shown) nor en-tr");
    }
    const auto grade = digitsValue(trimSpaces(row.cells[5]));
    if (!grade || *grade < 1 || *grade > 4) {
        return std::string("grade is not 1 to 4 (Again, Hard, Good, Easy)");
    }
    // A pair has a card for each direction, so the direction cell is part of the lookup and not
    // only of the checks.
    const int slot =
        deck.cardOfPair(recordOf(pair), direction == TURKISH_SHOWN ? Direction::TurkishShown
                                                                   : Direction::EnglishShown);
    if (slot < 0) {
        return std::string("no such pair in this lesson of the dictionary (add it first, "
                           "with --import or --merge, or mend its spelling)");
    }
    return deck.entryFor(slot, *time, static_cast<Grade>(*grade));
}
