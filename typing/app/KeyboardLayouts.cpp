// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyboardLayouts.h"

const std::vector<KeyboardLayout>& KeyboardLayouts() {
    static const std::vector<KeyboardLayout> layouts{
        {"US", {"`1234567890-=", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"}, {0, 6, 7, 9}},
        {"Turkish Q",
         {"\"1234567890*-", "qwertyu\xC4\xB1op\xC4\x9F\xC3\xBC", "asdfghjkl\xC5\x9Fi,",
          "<zxcvbnm\xC3\xB6\xC3\xA7."},
         {0, 6, 7, 5}},
        {"German",
         {"^1234567890\xC3\x9F\xC2\xB4", "qwertzuiop\xC3\xBC+", "asdfghjkl\xC3\xB6\xC3\xA4#",
          "<yxcvbnm,.-"},
         {0, 6, 7, 5}},
    };
    return layouts;
}

namespace {

int Count(std::string_view text, std::string_view letter) {
    int count = 0;
    for (std::size_t at = text.find(letter); at != std::string_view::npos;
         at = text.find(letter, at + letter.size()))
        ++count;
    return count;
}

} // namespace

int GuessLayout(std::string_view text) {
    // Letters only one of the layouts has on a key of its own; ö, ü and ç are shared or rare.
    const int turkish = Count(text, "\xC4\x9F") + Count(text, "\xC5\x9F") +
                        Count(text, "\xC4\xB1") + Count(text, "\xC4\xB0") +
                        Count(text, "\xC4\x9E") + Count(text, "\xC5\x9E");
    const int german = Count(text, "\xC3\x9F") + Count(text, "\xC3\xA4") + Count(text, "\xC3\x84");
    if (turkish == 0 && german == 0)
        return LayoutByName("US");
    return LayoutByName(turkish >= german ? "Turkish Q" : "German");
}

int LayoutByName(std::string_view name) {
    const auto& layouts = KeyboardLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> KeysOfRow(std::string_view row) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(row[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        keys.emplace_back(row.substr(i, length));
        i += length;
    }
    return keys;
}
