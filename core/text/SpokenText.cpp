// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SpokenText.h"

#include "text/Utf8.h"

namespace {

constexpr char32_t DOTTED_CAPITAL_I = U'\u0130';
constexpr char32_t DOTLESS_SMALL_I = U'\u0131';

char32_t smallLetter(char32_t c, CodePage page, Language language) {
    if (c == 'I' && language == Language::Turkish && page == CodePage::Cp857) {
        return DOTLESS_SMALL_I;
    }
    if (c == DOTTED_CAPITAL_I) {
        return 'i';
    }
    if ((c >= 'A' && c <= 'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7')) {
        return c + 0x20;
    }
    switch (c) {
    case U'\u015E': // Ş
    case U'\u011E': // Ğ
        return c + 1;
    default:
        return c;
    }
}

} // namespace

std::string spokenText(std::string_view stored, CodePage page, Language language) {
    const std::string shown = codepage::toUtf8(page, trimSpaces(stored));
    std::string spoken;
    for (std::size_t at = 0; at < shown.size();) {
        const char32_t c = nextCodePoint(shown, at).value_or(U' ');
        if (c == '/') {
            spoken += ", ";
        } else {
            appendUtf8(spoken, smallLetter(c, page, language));
        }
    }
    return spoken;
}
