// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/PmText.h"

namespace {

// Length and value of the UTF-8 sequence at the start of bytes, or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Sequence(std::string_view bytes, char32_t& value) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::u32string DecodeText(std::string_view bytes) {
    std::u32string text;
    while (!bytes.empty()) {
        char32_t value = 0;
        std::size_t length = Sequence(bytes, value);
        if (length == 0) {
            value = static_cast<unsigned char>(bytes[0]);
            length = 1;
        }
        text.push_back(value);
        bytes.remove_prefix(length);
    }
    return text;
}
