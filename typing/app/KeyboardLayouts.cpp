// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeyboardLayouts.h"

#include <string>

const std::vector<KeyboardLayout>& KeyboardLayouts() {
    static const std::vector<KeyboardLayout> layouts{
        {"US",
         Alphabet::Latin,
         {"`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) -_ =+", "qQ wW eE rR tT yY uU iI oO pP [{ ]}",
          "aA sS dD fF gG hH jJ kK lL ;: '\"", "zZ xX cC vV bB nN mM ,< .> /?"},
         {0, 6, 7, 9}},
        {"Turkish Q",
         Alphabet::Turkish,
         {"\"é 1! 2' 3^ 4+ 5% 6& 7/ 8( 9) 0= *? -_", "qQ wW eE rR tT yY uU ıI oO pP ğĞ üÜ",
          "aA sS dD fF gG hH jJ kK lL şŞ iİ ,;", "<> zZ xX cC vV bB nN mM öÖ çÇ .:"},
         {0, 6, 7, 5}},
        {"German",
         Alphabet::German,
         {"^° 1! 2\" 3§ 4$ 5% 6& 7/ 8( 9) 0= ß? ´`", "qQ wW eE rR tT zZ uU iI oO pP üÜ +*",
          "aA sS dD fF gG hH jJ kK lL öÖ äÄ #'", "<> yY xX cC vV bB nN mM ,; .: -_"},
         {0, 6, 7, 5}},
    };
    return layouts;
}

int LayoutFor(Alphabet letters) {
    const auto& layouts = KeyboardLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].Letters == letters)
            return static_cast<int>(i);
    return 0;
}

int LayoutByName(std::string_view name) {
    const auto& layouts = KeyboardLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

std::vector<KeyboardKey> KeysOfRow(std::string_view row) {
    const std::string text(row);
    std::vector<char32_t> letters(text.size());
    letters.resize(static_cast<std::size_t>(DecodeLetters(
        text.c_str(), letters.data(), static_cast<int>(letters.size()), Folding::Exact)));
    std::vector<KeyboardKey> keys;
    for (std::size_t i = 0; i + 1 < letters.size(); i += 3)
        keys.push_back({letters[i], letters[i + 1]});
    return keys;
}
