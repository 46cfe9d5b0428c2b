// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The screen's and the dictionary's bytes are code page 437; the user's terminal speaks Unicode.
namespace cp437 {

// The glyph of a byte, control bytes included (1 is a smiley, 27 an arrow), so that no byte
// ever acts on the terminal. Byte 0 shows as a blank.
char32_t toUnicode(unsigned char byte);

// The byte whose glyph is c; nothing when code page 437 has no such character.
std::optional<unsigned char> fromUnicode(char32_t c);

// Text in code page 437 as UTF-8.
std::string toUtf8(std::string_view bytes);

} // namespace cp437
