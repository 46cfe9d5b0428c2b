#include "transfer/PairCheck.h"

#include "text/Selection.h"
#include "text/Text.h"
#include "text/Utf8.h"
#include "transfer/AsciiWords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

const char* pageName(CodePage page) {
    return page == CodePage::Cp857 ? "857" : "437";
}

std::string codePointName(char32_t c) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
    return text.data();
}

// The two-byte sequences of UTF-8, U+0080 to U+07FF, which hold every national letter.
constexpr char32_t TWO_BYTE_FIRST = 0x80;
constexpr char32_t TWO_BYTE_END = 0x800;

// Each byte upper-cased as stored, asked of upperCase once per code page rather than per word.
struct UpperCase {
    std::array<char, 256> map{};
    // Printable ASCII changes only from a to z, as the eight-byte way takes it.
    bool onlySmallLetters = true;
    // The stored byte of each code point of two UTF-8 bytes, -1 when the code page lacks it:
    // a national letter is then one look-up instead of a decoding and a search.
    std::array<std::int16_t, TWO_BYTE_END - TWO_BYTE_FIRST> twoByte{};
};

UpperCase upperCaseIn(CodePage page) {
    UpperCase upper;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        upper.map[static_cast<std::size_t>(byte)] = upperCase({&c, 1}, page).front();
    }
    for (char32_t c = TWO_BYTE_FIRST; c < TWO_BYTE_END; ++c) {
        const auto held = codepage::fromUnicode(page, c);
        upper.twoByte[c - TWO_BYTE_FIRST] =
            held ? static_cast<unsigned char>(upper.map[*held]) : std::int16_t{-1};
    }
    for (int byte = 0x20; byte < 0x7F; ++byte) {
        const int expected = byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
        upper.onlySmallLetters &= upper.map[static_cast<std::size_t>(byte)] == expected;
    }
    return upper;
}

const UpperCase& upperCaseOf(CodePage page) {
    static const UpperCase cp437 = upperCaseIn(CodePage::Cp437);
    static const UpperCase cp857 = upperCaseIn(CodePage::Cp857);
    return page == CodePage::Cp857 ? cp857 : cp437;
}

// The printable ASCII, up to eight bytes, that text starts with, upper-cased into `to` with
// blanks after it; returns how many bytes it took. A word is mostly such runs, between its
// national letters if it has any, which then go in whole.
std::size_t storePrintableRun(std::string_view text, char* to) {
    const std::size_t n = std::min<std::size_t>(8, text.size());
    const std::uint64_t word = ascii_words::loadShort(text.data(), n) | ascii_words::blanksFrom(n);
    const std::uint64_t unprintable = ascii_words::unprintableBytes(word);
    const std::size_t run =
        unprintable == 0 ? n : static_cast<std::size_t>(std::countr_zero(unprintable) / 8);
    if (run > 0) {
        const std::uint64_t kept =
            run == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * run)) - 1;
        ascii_words::store(to, (ascii_words::upperCasePrintable(word) & kept) |
                                   ascii_words::blanksFrom(run));
    }
    return run;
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

std::string cannotHold(std::string_view column, char32_t c, CodePage page) {
    return std::string(column) + " word has character " + codePointName(c) + ", which code page " +
           pageName(page) + " cannot hold";
}

// Fills field with the word of cell as stored, or says why it cannot be stored. Blanks around
// a word are cut as the tutor's line input cuts them; only U+0020 becomes the blank byte in
// either code page, so the cell is trimmed before it is converted.
std::optional<std::string> readWord(std::string_view cell, std::string_view column, CodePage page,
                                    WordField& field) {
    cell = trimSpaces(cell);
    const UpperCase& upper = upperCaseOf(page);
    // The first bytes of the word; the rest is still converted, so that a character the code
    // page cannot hold is reported before the length.
    field.bytes.fill(' ');
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < cell.size();) {
        if (upper.onlySmallLetters && length + 8 <= WORD_BYTES) {
            if (const std::size_t run = storePrintableRun(cell.substr(pos), &field.bytes[length]);
                run > 0) {
                pos += run;
                length += run;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(cell[pos]);
        char stored = 0;
        if (byte >= 0x20 && byte < 0x7F) { // the same in both code pages: no look-up
            stored = upper.map[byte];
            ++pos;
        } else if (const char32_t letter = twoByteCodePointAt(cell, pos); letter != 0) {
            const std::int16_t held = upper.twoByte[letter - TWO_BYTE_FIRST];
            if (held < 0) {
                return cannotHold(column, letter, page);
            }
            stored = static_cast<char>(held);
            pos += 2;
        } else {
            const auto c = nextCodePoint(cell, pos);
            if (!c) {
                return std::string(column) + " word is not UTF-8";
            }
            const auto held = codepage::fromUnicode(page, *c);
            if (!held) {
                return cannotHold(column, *c, page);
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
        return std::string("more than three columns");
    }
    if (cells.size() < 2) {
        return std::string("missing column (lesson, Turkish, English)");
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
    if (auto fault = readWord(cells[first], "Turkish", rules.codePage, pair.turkish)) {
        return fault;
    }
    if (auto fault = readWord(cells[first + 1], "English", rules.codePage, pair.english)) {
        return fault;
    }
    if (pair.turkish.length == 0) {
        return std::string("no Turkish word"); // the adding screen stores none either
    }
    return std::nullopt;
}

bool isHeaderRow(const TableRow& row) {
    std::vector<std::string> names;
    for (const std::string_view cell : row.cells) {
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
