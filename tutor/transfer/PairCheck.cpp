// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairCheck.h"

#include "dictionary/RecordFields.h"
#include "text/CodePage.h"
#include "text/Selection.h"
#include "text/Text.h"
#include "text/Utf8.h"
#include "transfer/TableGlyphs.h"
#include "transfer/TableLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

std::string codePointName(char32_t c) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
    return text.data();
}

// The two-byte sequences of UTF-8, U+0080 to U+07FF, which hold every national letter.
constexpr char32_t TWO_BYTE_FIRST = 0x80;
constexpr char32_t TWO_BYTE_END = 0x800;

// Marks a code point of two UTF-8 bytes that the code page lacks, and one that 437 takes only
// when folding.
constexpr std::int16_t NOT_HELD = -1;
constexpr std::int16_t FOLDED_ONLY = -2;

// Each byte upper-cased as stored, asked of upperCase once per code page and field rather than
// per word.
struct UpperCase {
    std::array<char, 256> map{};
    // The stored byte of each code point of two UTF-8 bytes, or NOT_HELD or FOLDED_ONLY: a
    // national letter is then one look-up instead of a decoding and a search.
    std::array<std::int16_t, TWO_BYTE_END - TWO_BYTE_FIRST> twoByte{};
};

UpperCase upperCaseIn(CodePage page, Language language) {
    UpperCase upper;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        upper.map[static_cast<std::size_t>(byte)] = upperCase({&c, 1}, page, language).front();
    }
    for (char32_t c = TWO_BYTE_FIRST; c < TWO_BYTE_END; ++c) {
        const auto held = codepage::fromUnicode(page, c);
        upper.twoByte[c - TWO_BYTE_FIRST] = held ? static_cast<unsigned char>(upper.map[*held])
                                            : codepage::fromTyped(page, c) ? FOLDED_ONLY
                                                                           : NOT_HELD;
    }
    return upper;
}

const UpperCase& upperCaseOf(CodePage page, Language language) {
    static const std::array<UpperCase, 4> tables = {
        upperCaseIn(CodePage::Cp437, Language::Turkish),
        upperCaseIn(CodePage::Cp437, Language::English),
        upperCaseIn(CodePage::Cp857, Language::Turkish),
        upperCaseIn(CodePage::Cp857, Language::English),
    };
    return tables[(page == CodePage::Cp857 ? 2U : 0U) + (language == Language::English ? 1U : 0U)];
}

// The code point of a well-formed two-byte sequence at pos, else 0: any other sequence, and
// every fault, is left to nextCodePoint.
char32_t twoByteCodePointAt(std::string_view cell, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(cell[pos]);
    if (lead < 0xC2 || lead > 0xDF || pos + 1 == cell.size()) { // C0 and C1 lead overlong ones
        return 0;
    }
    const auto next = static_cast<unsigned char>(cell[pos + 1]);
    if ((next & 0xC0) != 0x80) {
        return 0;
    }
    return static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
}

std::string cannotHold(std::string_view column, char32_t c, CodePage page, bool pageOpen) {
    const bool turkishHolds =
        pageOpen && page == CodePage::Cp437 && codepage::fromUnicode(CodePage::Cp857, c);
    return std::string(column) + " word has character " + codePointName(c) + ", which code page " +
           std::to_string(codepage::numberOf(page)) + " cannot hold" +
           (turkishHolds ? " (--code-page 857 holds it)" : "");
}

// A letter that 437 lacks and 857 holds is named, with the ways to import it: 857 only into a
// dictionary that may still become one. Named as itself only because it is one of a known few:
// no other byte of the input reaches the terminal.
std::string cannotHoldLetter(std::string_view column, char32_t c, bool pageOpen) {
    std::string letter;
    appendUtf8(letter, c);
    const auto spelt = codepage::fromTyped(CodePage::Cp437, c);
    return std::string(column) + " word has the letter " + letter + " (" + codePointName(c) +
           "), which code page 437 cannot hold: " + (pageOpen ? "--code-page 857 holds it, " : "") +
           "--fold stores it as " + static_cast<char>(*spelt);
}

// Fills field with the word of cell as stored, or says why it cannot be stored. Blanks around
// a word are cut as the tutor's line input cuts them; only U+0020 becomes the blank byte in
// either code page, so the cell is trimmed before it is converted.
std::optional<std::string> readWord(std::string_view cell, std::string_view column,
                                    Language language, const PairRules& rules, WordField& field) {
    const CodePage page = rules.codePage;
    cell = trimSpaces(cell);
    const UpperCase& upper = upperCaseOf(page, language);
    // The first bytes of the word; the rest is still converted, so that a character the code
    // page cannot hold is reported before the length.
    field.bytes.fill(' ');
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < cell.size();) {
        const auto byte = static_cast<unsigned char>(cell[pos]);
        char stored = 0;
        if (byte >= 0x20 && byte < 0x7F) { // the same in both code pages: no look-up
            stored = upper.map[byte];
            ++pos;
        } else if (const char32_t letter = twoByteCodePointAt(cell, pos); letter != 0) {
            std::int16_t held = upper.twoByte[letter - TWO_BYTE_FIRST];
            if (held == FOLDED_ONLY) {
                if (!rules.fold) {
                    return cannotHoldLetter(column, letter, rules.pageOpen);
                }
                held = static_cast<unsigned char>(upper.map[*codepage::fromTyped(page, letter)]);
            }
            if (held == NOT_HELD) {
                return cannotHold(column, letter, page, rules.pageOpen);
            }
            stored = static_cast<char>(held);
            pos += 2;
        } else {
            const auto c = nextCodePoint(cell, pos);
            if (!c) {
                return std::string(column) +
                       " word is not UTF-8 (--encoding names the file's encoding, such as "
                       "windows-1254)";
            }
            const auto held = storedByteOf(page, *c);
            if (!held) {
                return cannotHold(column, *c, page, rules.pageOpen);
            }
            stored = upper.map[*held];
        }
        if (length < WORD_BYTES) {
            field.bytes[length] = stored;
        }
        ++length;
    }
    if (length > WORD_BYTES) {
        return std::string(column) + " word is longer than 16 bytes";
    }
    field.length = length;
    return std::nullopt;
}

} // namespace

std::optional<std::string> checkRow(const TableRow& row, const PairRules& rules,
                                    ImportedPair& pair) {
    if (!row.fault.empty()) {
        return std::string(row.fault);
    }
    const auto& cells = row.cells;
    if (cells.size() > 3) {
        return std::string("more than three columns (--columns picks the lesson, Turkish and "
                           "English ones)");
    }
    if (cells.size() < 2) {
        return "missing column (lesson, Turkish, English): no " + delimiterName(rules.delimiter) +
               " in the line (--delimiter chooses the one between columns)";
    }
    if (cells.size() == 2 && !rules.lesson) {
        return std::string("missing column: no lesson (two columns need --lesson N)");
    }
    if (cells.size() == 3) {
        const auto lesson = lessonNumber(trimSpaces(cells[0]));
        if (!lesson) {
            return std::string("lesson is not a number from 1 to 99");
        }
        pair.lesson = *lesson;
    } else {
        pair.lesson = *rules.lesson;
    }
    const std::size_t first = cells.size() - 2;
    if (auto fault = readWord(cells[first], "Turkish", Language::Turkish, rules, pair.turkish)) {
        return fault;
    }
    if (auto fault =
            readWord(cells[first + 1], "English", Language::English, rules, pair.english)) {
        return fault;
    }
    if (pair.turkish.length == 0) {
        return std::string("no Turkish word"); // the adding screen stores none either
    }
    return std::nullopt;
}

bool isBlankRow(const TableRow& row) {
    return row.fault.empty() && std::all_of(row.cells.begin(), row.cells.end(),
                                            [](const auto& c) { return trimSpaces(c).empty(); });
}

WordRecord recordOf(const ImportedPair& pair) {
    WordRecord record{};
    writeLessonField(record.lesson, pair.lesson);
    std::ranges::copy(pair.turkish.bytes, record.turkish.begin());
    std::ranges::copy(pair.english.bytes, record.english.begin());
    return record;
}
