// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Text.h"

#include <array>
#include <cstddef>
#include <span>

namespace {

struct LetterPair {
    unsigned char small;
    unsigned char capital;
};

// The Latin letters each code page holds in both cases (checked against Python's cp437 and
// cp857 codecs). Code page 857 has no dotted small i of its own and no dotless capital: ı
// goes to the plain I.
constexpr LetterPair CP437_PAIRS[] = {
    {0x81, 0x9A}, // ü Ü
    {0x82, 0x90}, // é É
    {0x84, 0x8E}, // ä Ä
    {0x86, 0x8F}, // å Å
    {0x87, 0x80}, // ç Ç
    {0x91, 0x92}, // æ Æ
    {0x94, 0x99}, // ö Ö
    {0xA4, 0xA5}, // ñ Ñ
};

constexpr LetterPair CP857_PAIRS[] = {
    {0x81, 0x9A}, // ü Ü
    {0x82, 0x90}, // é É
    {0x83, 0xB6}, // â Â
    {0x84, 0x8E}, // ä Ä
    {0x85, 0xB7}, // à À
    {0x86, 0x8F}, // å Å
    {0x87, 0x80}, // ç Ç
    {0x88, 0xD2}, // ê Ê
    {0x89, 0xD3}, // ë Ë
    {0x8A, 0xD4}, // è È
    {0x8B, 0xD8}, // ï Ï
    {0x8C, 0xD7}, // î Î
    {0x8D, 'I'},  // ı I
    {0x91, 0x92}, // æ Æ
    {0x93, 0xE2}, // ô Ô
    {0x94, 0x99}, // ö Ö
    {0x95, 0xE3}, // ò Ò
    {0x96, 0xEA}, // û Û
    {0x97, 0xEB}, // ù Ù
    {0x9B, 0x9D}, // ø Ø
    {0x9F, 0x9E}, // ş Ş
    {0xA0, 0xB5}, // á Á
    {0xA1, 0xD6}, // í Í
    {0xA2, 0xE0}, // ó Ó
    {0xA3, 0xE9}, // ú Ú
    {0xA4, 0xA5}, // ñ Ñ
    {0xA7, 0xA6}, // ğ Ğ
    {0xC6, 0xC7}, // ã Ã
    {0xE4, 0xE5}, // õ Õ
    {0xEC, 0xDE}, // ì Ì
};

constexpr unsigned char CP857_DOTTED_CAPITAL_I = 0x98;

constexpr ByteMap upperCaseMap(std::span<const LetterPair> pairs) {
    ByteMap map{};
    for (std::size_t byte = 0; byte < map.size(); ++byte) {
        map[byte] =
            static_cast<unsigned char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
    }
    for (const LetterPair& pair : pairs) {
        map[pair.small] = pair.capital;
    }
    return map;
}

constexpr ByteMap CP437_UPPER = upperCaseMap(CP437_PAIRS);
constexpr ByteMap CP857_UPPER = upperCaseMap(CP857_PAIRS);
constexpr ByteMap CP857_TURKISH_UPPER = [] {
    ByteMap map = CP857_UPPER;
    map['i'] = CP857_DOTTED_CAPITAL_I;
    return map;
}();
// 437 has â î û but not their capitals; typed, they are taken as A I U, so words stored with
// them (by an import, or an earlier version) compare so too.
constexpr ByteMap CP437_MATCHING = [] {
    ByteMap map = CP437_UPPER;
    map[0x83] = 'A';
    map[0x8C] = 'I';
    map[0x96] = 'U';
    return map;
}();
constexpr ByteMap CP857_MATCHING = [] {
    ByteMap map = CP857_UPPER;
    map[CP857_DOTTED_CAPITAL_I] = 'I';
    return map;
}();

void mapInPlace(std::string& text, const ByteMap& map) {
    for (char& c : text) {
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    }
}

std::string mapped(std::string_view text, const ByteMap& map) {
    std::string result(text);
    mapInPlace(result, map);
    return result;
}

const ByteMap& upperCaseIn(CodePage page, Language language) {
    if (page == CodePage::Cp437) {
        return CP437_UPPER;
    }
    return language == Language::Turkish ? CP857_TURKISH_UPPER : CP857_UPPER;
}

} // namespace

std::string upperCase(std::string_view text, CodePage page, Language language) {
    return mapped(text, upperCaseIn(page, language));
}

const ByteMap& matchingMap(CodePage page) {
    return page == CodePage::Cp857 ? CP857_MATCHING : CP437_MATCHING;
}

std::string matchingForm(std::string_view text, CodePage page) {
    return mapped(text, matchingMap(page));
}

void toMatchingForm(std::string& text, CodePage page) {
    mapInPlace(text, matchingMap(page));
}

std::string withoutTurkishMarks(std::string_view matching) {
    static constexpr ByteMap PLAIN = [] {
        ByteMap map{};
        for (std::size_t byte = 0; byte < map.size(); ++byte) {
            map[byte] = static_cast<unsigned char>(byte);
        }
        map[0x9A] = 'U'; // Ü
        map[0x9E] = 'S'; // Ş
        map[0x80] = 'C'; // Ç
        map[0x99] = 'O'; // Ö
        map[0xA6] = 'G'; // Ğ
        return map;
    }();
    return mapped(matching, PLAIN);
}
