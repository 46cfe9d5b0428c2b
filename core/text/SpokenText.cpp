// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SpokenText.h"

#include "text/Text.h"
#include "text/Utf8.h"

namespace {

constexpr char32_t DOTTED_CAPITAL_I = U'\u0130';
constexpr char32_t DOTLESS_SMALL_I = U'\u0131';
constexpr char32_t CAPITAL_S_CEDILLA = U'\u015E';
constexpr char32_t CAPITAL_G_BREVE = U'\u011E';

char32_t smallLetter(char32_t c, bool dotlessCapitalI) {
    // Tested before the A to Z range below, which would give i whatever the flag says.
    if (c == 'I') {
        return dotlessCapitalI ? DOTLESS_SMALL_I : U'i';
    }
    // Needs its own case: one above U+0130 is U+0131, the dotless ı.
    if (c == DOTTED_CAPITAL_I) {
        return 'i';
    }
    // Latin-1's capitals lie 0x20 below their small letters, the multiplication sign aside.
    if ((c >= 'A' && c <= 'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7')) {
        return c + 0x20;
    }
    if (c == CAPITAL_S_CEDILLA || c == CAPITAL_G_BREVE) {
        // These two stand directly before their small letters: U+015E gives U+015F.
        return c + 1;
    }
    return c;
}

} // namespace

std::string spokenText(std::string_view word, bool dotlessCapitalI) {
    // A word of blanks alone ends up as an empty string.
    const std::string_view trimmed = trimSpaces(word);
    std::string spoken;
    for (std::size_t at = 0; at < trimmed.size();) {
        // Even a failed read moves at past one byte or more, so the loop ends; the malformed bytes
        // become one blank.
        const char32_t c = nextCodePoint(trimmed, at).value_or(U' ');
        if (c == '/') {
            spoken += ", ";
        } else {
            appendUtf8(spoken, smallLetter(c, dotlessCapitalI));
        }
    }
    return spoken;
}
