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

// Appends c to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Text in code page 437 as UTF-8.
std::string toUtf8(std::string_view bytes);

// Splits UTF-8 into code points. A byte that does not start a valid sequence stands for itself
// as a code page 437 byte, so "\x99" and "Ö" give the same code point.
std::u32string decodeUtf8OrCp437(std::string_view text);

} // namespace cp437
