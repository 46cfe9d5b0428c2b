#include "PairCheck.h"

#include "Utf8.h"
#include "screens/Text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

std::optional<int> lessonOf(std::string_view cell) {
    const std::string_view digits = trimSpaces(cell);
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int lesson = std::stoi(std::string(digits));
    return lesson >= 1 && lesson <= 99 ? std::optional<int>(lesson) : std::nullopt;
}

const char* pageName(CodePage page) {
    return page == CodePage::Cp857 ? "857" : "437";
}

std::string codePointName(char32_t c) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
    return text.data();
}

// A word's bytes in the code page, upper-cased as stored, or the reason it cannot be stored.
struct Word {
    std::string bytes;
    std::string fault; // empty when bytes holds the word
};

Word wordOf(std::string_view cell, std::string_view column, CodePage page) {
    std::string bytes;
    if (std::all_of(cell.begin(), cell.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        bytes = cell; // printable ASCII, the same in both code pages
    }
    for (std::size_t pos = bytes.size(); pos < cell.size();) {
        const auto c = static_cast<unsigned char>(cell[pos]) < 0x80
                           ? std::optional<char32_t>(static_cast<unsigned char>(cell[pos++]))
                           : nextCodePoint(cell, pos);
        if (!c) {
            return {{}, std::string(column) + " word is not UTF-8"};
        }
        if (*c >= 0x20 && *c < 0x7F) { // the same in both code pages: no table search
            bytes += static_cast<char>(*c);
        } else if (const auto byte = codepage::fromUnicode(page, *c)) {
            bytes += static_cast<char>(*byte);
        } else {
            return {{},
                    std::string(column) + " word has character " + codePointName(*c) +
                        ", which code page " + pageName(page) + " cannot hold"};
        }
    }
    // Blanks around a word are cut as the tutor's line input cuts them.
    std::string stored = upperCase(trimSpaces(bytes), page);
    if (stored.size() > WORD_BYTES) {
        return {{}, std::string(column) + " word is longer than 16 bytes"};
    }
    return {std::move(stored), {}};
}

} // namespace

std::variant<ImportedPair, std::string> checkRow(const TableRow& row, const PairRules& rules) {
    if (!row.fault.empty()) {
        return std::string(row.fault);
    }
    const auto& cells = row.cells;
    if (cells.size() > 3) {
        return std::string("more than three columns");
    }
    if (cells.size() < 2) {
        return std::string("missing column (lesson, Turkish, English)");
    }
    if (cells.size() == 2 && !rules.lesson) {
        return std::string("missing column: no lesson (two columns need --lesson N)");
    }
    ImportedPair pair;
    if (cells.size() == 3) {
        const auto lesson = lessonOf(cells[0]);
        if (!lesson) {
            return std::string("lesson is not a number from 1 to 99");
        }
        pair.lesson = *lesson;
    } else {
        pair.lesson = *rules.lesson;
    }
    const std::size_t first = cells.size() - 2;
    Word turkish = wordOf(cells[first], "Turkish", rules.codePage);
    if (!turkish.fault.empty()) {
        return turkish.fault;
    }
    Word english = wordOf(cells[first + 1], "English", rules.codePage);
    if (!english.fault.empty()) {
        return english.fault;
    }
    pair.turkish = std::move(turkish.bytes);
    pair.english = std::move(english.bytes);
    if (pair.turkish.empty()) {
        return std::string("no Turkish word"); // the adding screen stores none either
    }
    return pair;
}

bool isHeaderRow(const TableRow& row) {
    std::vector<std::string> names;
    for (const std::string& cell : row.cells) {
        names.push_back(lowerCase(trimSpaces(cell)));
    }
    return row.fault.empty() &&
           (names == std::vector<std::string>{"lesson", "turkish", "english"} ||
            names == std::vector<std::string>{"turkish", "english"});
}

bool isBlankRow(const TableRow& row) {
    return row.fault.empty() && std::all_of(row.cells.begin(), row.cells.end(),
                                            [](const auto& c) { return trimSpaces(c).empty(); });
}
