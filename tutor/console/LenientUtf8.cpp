// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/LenientUtf8.h"

#include "text/Cp437.h"
#include "text/Utf8.h"

namespace cp437 {

std::u32string decodeUtf8OrCp437(std::string_view text) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (const auto c = nextCodePoint(text, pos)) {
            out += *c;
        } else {
            // Only the first byte is taken: the bytes after it begin the next code point.
            out += toUnicode(static_cast<unsigned char>(text[start]));
            pos = start + 1;
        }
    }
    return out;
}

} // namespace cp437
