// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/CodePage.h"

#include <array>
#include <string>
#include <string_view>

// The field of a pair a word is for: the Turkish one spells i's capital the Turkish way.
enum class Language { Turkish, English };

// Upper-cases a..z and every small letter whose capital the code page holds (ç to Ç, ö to Ö,
// ü to Ü; with 857 also ş to Ş, ğ to Ğ and ı to I). With 857 a Turkish word's i becomes İ, its
// capital in Turkish; an English word's i, and any i with 437, which has no İ, becomes I. All
// other bytes stay as they are.
std::string upperCase(std::string_view text, CodePage page, Language language);

// The byte each byte is compared as: upper-cased, with 857 İ read as I, since English words and
// words stored before Turkish capitals write it so, and with 437 â î û read as A I U, as they
// are typed. So I, İ, ı and i are one letter, and words stored in small letters still match.
using ByteMap = std::array<unsigned char, 256>;
const ByteMap& matchingMap(CodePage page);

// The form in which answers, searches and the import's duplicate check compare words, byte for
// byte and of the same length: each byte as matchingMap gives it.
std::string matchingForm(std::string_view text, CodePage page);
// The same in place, for walks that reuse one buffer.
void toMatchingForm(std::string& text, CodePage page);

// A text in code page 857's matching form with the marks of the Turkish letters left out: Ü,
// Ş, Ç, Ö and Ğ become U, S, C, O and G. (I, İ, ı and i are one letter there already.)
std::string withoutTurkishMarks(std::string_view matching);

// Removes spaces at both ends (tabs and other bytes stay). Inline: an import trims every cell.
inline std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
