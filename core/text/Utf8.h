// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one UTF-8 decoder and encoder of the tutor and the game: imports decode strictly with it;
// the console's lenient reading of typed text and the game's words, where a byte outside a valid
// sequence is a letter of its own, build on it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace utf8_detail {

// What a lead byte says about its sequence.
struct Sequence {
    int continuationBytes;
    char32_t bits;   // the lead byte's share of the code point
    char32_t lowest; // below this, the sequence is overlong
};

inline std::optional<Sequence> sequenceOf(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return Sequence{1, lead & 0x1Fu, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return Sequence{2, lead & 0x0Fu, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return Sequence{3, lead & 0x07u, 0x10000};
    }
    return std::nullopt; // a continuation byte, or 0xF8..0xFF
}

} // namespace utf8_detail

// The code point of strict UTF-8 that starts at pos, moving pos past it; nothing for a
// truncated or overlong sequence, a surrogate, or a value past U+10FFFF. Inline: the game reads
// the letters of every falling word through it at each word typed.
inline std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    const auto sequence = utf8_detail::sequenceOf(lead);
    if (!sequence) {
        return std::nullopt;
    }
    char32_t c = sequence->bits;
    for (int more = sequence->continuationBytes; more > 0; --more) {
        if (pos == text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    }
    if (c < sequence->lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return c;
}

// Appends c to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);
