// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The single-byte code page of the dictionary's bytes, the screen and the keyboard. 437 is the
// default; 857, the Turkish one, keeps 437's bytes for Ç ç Ö ö Ü ü and adds Ş ş Ğ ğ İ ı.
enum class CodePage { Cp437, Cp857 };

namespace codepage {

// The glyph of a byte, control bytes included, so that no byte ever acts on the terminal.
char32_t toUnicode(CodePage page, unsigned char byte);

// The byte whose glyph is c; nothing when the code page has no such character.
std::optional<unsigned char> fromUnicode(CodePage page, char32_t c);

// The byte a typed or imported character is stored as: its own, except that 437 takes the
// Turkish letters it lacks in the spelling of its starter dictionary (ş Ş as S, ğ Ğ as G, ı İ
// as I) and â î û Â Î Û, whose capitals it lacks, as A I U. Nothing when the code page has
// neither.
std::optional<unsigned char> fromTyped(CodePage page, char32_t c);

// Text in the code page as UTF-8.
std::string toUtf8(CodePage page, std::string_view bytes);

} // namespace codepage
