// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/LocaleText.h"

#include <array>
#include <climits>
#include <cstring>
#include <cwchar>
#include <langinfo.h>

namespace localetext {
namespace {

constexpr char STAND_IN = '?';

bool isControl(unsigned char byte, bool utf8) {
    return byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte < 0xA0);
}

// The bytes of c in the locale's character set; empty when it has none.
std::string bytesOf(char32_t c) {
    std::array<char, MB_LEN_MAX> bytes{};
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes.data(), static_cast<wchar_t>(c), &state);
    if (length == static_cast<std::size_t>(-1)) {
        return {};
    }
    return std::string(bytes.data(), length);
}

} // namespace

wchar_t showable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        return static_cast<wchar_t>(STAND_IN);
    }
    // In UTF-8 the bytes 0x80..0x9F only continue a character; elsewhere they are controls.
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const std::string bytes = bytesOf(c);
    if (bytes.empty()) {
        return static_cast<wchar_t>(STAND_IN);
    }
    for (char byte : bytes) {
        if (isControl(static_cast<unsigned char>(byte), utf8)) {
            return static_cast<wchar_t>(STAND_IN);
        }
    }
    return static_cast<wchar_t>(c);
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        out += c == U'\n' ? std::string("\n") : bytesOf(static_cast<char32_t>(showable(c)));
    }
    return out;
}

} // namespace localetext
