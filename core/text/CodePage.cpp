// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/CodePage.h"

#include "text/Cp437.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace codepage {
namespace {

constexpr char32_t NO_CHARACTER = 0xFFFD;

// Bytes 0x80..0xFF of code page 857; below 0x80 it shows 437's glyphs. 0xD5 is the euro sign
// of the code page's later revision; 0xE7 and 0xF2 stand for no character.
constexpr std::array<char32_t, 128> CP857_HIGH = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x0131, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x0130, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x011E, 0x011F, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00BA, 0x00AA, 0x00CA, 0x00CB,
    0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0xFFFD, 0x00D7, 0x00DA, 0x00DB, 0x00D9,
    0x00EC, 0x00FF, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0xFFFD, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Characters a user may type for a glyph of code page 857 that has a look-alike.
constexpr std::array<std::pair<char32_t, unsigned char>, 2> CP857_ALIASES = {{
    {0x03B2, 0xE1}, // Greek beta for sharp s
    {0x03BC, 0xE6}, // Greek mu for micro sign
}};

// The byte of each code point below U+10000, 0 for none (byte 0 is never the answer). Built once,
// with the precedence of a search: 857's high glyphs, lowest byte first, then its look-alikes,
// then 437's glyphs below 0x80, which 857 shares.
using ByteOfCodePoint = std::array<unsigned char, 0x10000>;

ByteOfCodePoint cp857ByteOfCodePoint() {
    ByteOfCodePoint table{};
    for (char32_t c = 0; c < table.size(); ++c) {
        if (const auto low = cp437::fromUnicode(c); low && *low < 0x80) {
            table[c] = *low;
        }
    }
    for (const auto& [c, byte] : CP857_ALIASES) {
        table[c] = byte;
    }
    for (std::size_t n = CP857_HIGH.size(); n-- > 0;) {
        table[CP857_HIGH[n]] = static_cast<unsigned char>(0x80 + n);
    }
    table[NO_CHARACTER] = 0; // the table's mark for bytes without a character
    return table;
}

std::optional<unsigned char> cp857FromUnicode(char32_t c) {
    static const ByteOfCodePoint table = cp857ByteOfCodePoint();
    if (c >= table.size() || table[c] == 0) {
        return std::nullopt;
    }
    return table[c];
}

constexpr std::array<std::pair<char32_t, char>, 12> CP437_TURKISH_SPELLING = {{
    {U'ş', 'S'},
    {U'Ş', 'S'},
    {U'ğ', 'G'},
    {U'Ğ', 'G'},
    {U'ı', 'I'},
    {U'İ', 'I'},
    {U'â', 'A'},
    {U'Â', 'A'},
    {U'î', 'I'},
    {U'Î', 'I'},
    {U'û', 'U'},
    {U'Û', 'U'},
}};

} // namespace

int numberOf(CodePage page) {
    for (const NumberedCodePage& numbered : CODE_PAGE_NUMBERS) {
        if (numbered.page == page) {
            return numbered.number;
        }
    }
    return CODE_PAGE_NUMBERS.front().number; // every code page is numbered above
}

std::optional<CodePage> withNumber(int number) {
    for (const NumberedCodePage& numbered : CODE_PAGE_NUMBERS) {
        if (numbered.number == number) {
            return numbered.page;
        }
    }
    return std::nullopt;
}

std::optional<CodePage> named(std::string_view digits) {
    for (const NumberedCodePage& numbered : CODE_PAGE_NUMBERS) {
        if (digits == std::to_string(numbered.number)) {
            return numbered.page;
        }
    }
    return std::nullopt;
}

char32_t toUnicode(CodePage page, unsigned char byte) {
    if (page == CodePage::Cp857 && byte >= 0x80) {
        return CP857_HIGH[byte - 0x80];
    }
    return cp437::toUnicode(byte);
}

std::optional<unsigned char> fromUnicode(CodePage page, char32_t c) {
    return page == CodePage::Cp857 ? cp857FromUnicode(c) : cp437::fromUnicode(c);
}

std::optional<unsigned char> fromTyped(CodePage page, char32_t c) {
    if (page == CodePage::Cp437) {
        const auto* spelt =
            std::find_if(CP437_TURKISH_SPELLING.begin(), CP437_TURKISH_SPELLING.end(),
                         [c](const auto& letter) { return letter.first == c; });
        if (spelt != CP437_TURKISH_SPELLING.end()) {
            return static_cast<unsigned char>(spelt->second);
        }
    }
    return fromUnicode(page, c);
}

std::optional<std::string> fromTypedText(CodePage page, std::string_view utf8) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = nextCodePoint(utf8, at);
        const std::optional<unsigned char> byte = c ? fromTyped(page, *c) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

std::string toUtf8(CodePage page, std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        appendUtf8(out, toUnicode(page, static_cast<unsigned char>(byte)));
    }
    return out;
}

CodePage likelyOf(std::string_view dictionaryBytes) {
    static constexpr std::array<char32_t, 6> only857 = {U'Ş', U'ş', U'Ğ', U'ğ', U'İ', U'ı'};
    const bool turkishLetter = std::ranges::any_of(dictionaryBytes, [](char byte) {
        const char32_t glyph = toUnicode(CodePage::Cp857, static_cast<unsigned char>(byte));
        return std::ranges::find(only857, glyph) != only857.end();
    });
    return turkishLetter ? CodePage::Cp857 : CodePage::Cp437;
}

CodePage chosenFor(std::optional<CodePage> given, std::optional<CodePage> fromEnvironment,
                   std::string_view dictionaryBytes) {
    if (given) {
        return *given;
    }
    return fromEnvironment ? *fromEnvironment : likelyOf(dictionaryBytes);
}

bool readsAlikeInBoth(std::string_view bytes) {
    // Asked of every byte of a dictionary: one load a byte, not two look-ups in other files.
    static const std::array<bool, 256> alike = [] {
        std::array<bool, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b) {
            const auto byte = static_cast<unsigned char>(b);
            table[b] = toUnicode(CodePage::Cp437, byte) == toUnicode(CodePage::Cp857, byte);
        }
        return table;
    }();
    return std::ranges::all_of(bytes,
                               [](char byte) { return alike[static_cast<unsigned char>(byte)]; });
}

} // namespace codepage
