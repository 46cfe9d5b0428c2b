// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Utf8.h"

namespace {

// What a lead byte says about its sequence.
struct Sequence {
    int continuationBytes;
    char32_t bits;   // the lead byte's share of the code point
    char32_t lowest; // below this, the sequence is overlong
};

// The count of leading one bits gives the length, and the mask keeps the bits below them: 0xC3 is
// 110 00011, so one more byte and a share of 3.
std::optional<Sequence> sequenceOf(unsigned char lead) {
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

} // namespace

// pos must be below text.size(). It moves by at least one byte even on failure, so a caller's loop
// over bad input still ends.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    const auto sequence = sequenceOf(lead);
    if (!sequence) {
        return std::nullopt;
    }
    char32_t c = sequence->bits;
    for (int more = sequence->continuationBytes; more > 0; --more) {
        // The byte that breaks a sequence is left unread, so the next call starts on it: after
        // 0xC3 0x41 fails, the A is still decoded.
        if (pos == text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: 0xC3 0x87 gives 3 * 64 + 7 = 0xC7, the letter Ç.
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    }
    // Only the finished value shows these cases: 0xC0 0x80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    if (c < sequence->lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC splits into 2, 0x02 and 0x2C, written as 0xE2 0x82 0xAC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
