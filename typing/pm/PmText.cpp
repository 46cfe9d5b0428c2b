// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/PmText.h"

#include "text/Utf8.h"

std::u32string DecodeText(std::string_view bytes) {
    std::u32string text;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (const auto c = nextCodePoint(bytes, pos)) {
            text.push_back(*c);
        } else {
            // A byte outside a valid sequence is a character of its own; the bytes after it
            // begin the next one.
            text.push_back(static_cast<unsigned char>(bytes[start]));
            pos = start + 1;
        }
    }
    return text;
}
