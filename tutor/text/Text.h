#pragma once

#include "text/CodePage.h"

#include <string>
#include <string_view>

// Upper-cases a..z and every small letter whose capital the code page holds (ç to Ç, ö to Ö,
// ü to Ü; with 857 also ş to Ş, ğ to Ğ and ı to I). All other bytes stay as they are.
std::string upperCase(std::string_view text, CodePage page);

// The form in which answers and searches compare words, byte for byte and of the same length:
// upper-cased, and with 857 İ read as I, because stored words write the dotted capital as a
// plain I. So I, İ, ı and i are one letter, and words stored in small letters still match.
std::string matchingForm(std::string_view text, CodePage page);
// The same in place, for walks that reuse one buffer.
void toMatchingForm(std::string& text, CodePage page);

// Removes spaces at both ends (tabs and other bytes stay). Inline: an import trims every cell.
inline std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
