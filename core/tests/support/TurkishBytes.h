// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <utility>

// Text written with Turkish letters, as the bytes a dictionary of the code page holds them.
// Ç ç Ö ö Ü ü stand at the same place in both code pages; Ş ş Ğ ğ İ ı only in 857. ASCII and
// escaped bytes pass unchanged.
inline std::string inBytes(std::string_view text) {
    static const std::pair<std::string_view, char> LETTERS[] = {
        {"Ç", '\x80'}, {"ç", '\x87'}, {"Ö", '\x99'}, {"ö", '\x94'}, {"Ü", '\x9A'}, {"ü", '\x81'},
        {"Ş", '\x9E'}, {"ş", '\x9F'}, {"Ğ", '\xA6'}, {"ğ", '\xA7'}, {"İ", '\x98'}, {"ı", '\x8D'},
    };
    std::string bytes;
    for (std::size_t pos = 0; pos < text.size();) {
        bool letter = false;
        for (const auto& [utf8, byte] : LETTERS) {
            if (text.substr(pos).starts_with(utf8)) {
                bytes += byte;
                pos += utf8.size();
                letter = true;
                break;
            }
        }
        if (!letter) {
            bytes += text[pos++];
        }
    }
    return bytes;
}
