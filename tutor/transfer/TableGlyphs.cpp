// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/TableGlyphs.h"

namespace {

constexpr char32_t SYMBOL_FOR_NULL = 0x2400;
constexpr char32_t PRIVATE_USE_BYTES = 0xE000; // U+E000 to U+E0FF: a byte each

} // namespace

char32_t tableCharacterOf(CodePage page, unsigned char byte) {
    if (byte == 0) {
        return SYMBOL_FOR_NULL;
    }
    const char32_t glyph = codepage::toUnicode(page, byte);
    // The glyph must lead back to the same byte. In code page 857 byte 0x14 shows ¶, which leads
    // back to 0xF4, so 0x14 becomes U+E014.
    if (codepage::fromUnicode(page, glyph) != byte) {
        return PRIVATE_USE_BYTES + byte;
    }
    return glyph;
}

std::optional<unsigned char> storedByteOf(CodePage page, char32_t c) {
    if (c == SYMBOL_FOR_NULL) {
        return 0;
    }
    if (c >= PRIVATE_USE_BYTES && c <= PRIVATE_USE_BYTES + 0xFF) {
        const auto byte = static_cast<unsigned char>(c - PRIVATE_USE_BYTES);
        // Accepted only if an export would write this character for the byte. U+E041 is refused
        // because 0x41 is written as its glyph A.
        if (tableCharacterOf(page, byte) == c) {
            return byte;
        }
        return std::nullopt;
    }
    return codepage::fromUnicode(page, c);
}
