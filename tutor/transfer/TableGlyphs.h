// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The characters that stand for stored bytes in an exported table, chosen so that an import
// gives every byte back. Most bytes are their code page glyph. The few that share their glyph
// with another byte or have none get a character of their own: byte 0, shown on the screen as
// a blank, is U+2400 SYMBOL FOR NULL; any other (code page 857's undefined 0xE7 and 0xF2, and
// its 0x14 and 0x15, whose glyphs ¶ and § it shows again at 0xF4 and 0xF5) is the private-use
// character U+E000 plus the byte.
#include "text/CodePage.h"

#include <optional>

char32_t tableCharacterOf(CodePage page, unsigned char byte);

// The byte a table's character stands for; nothing when the code page has none.
std::optional<unsigned char> storedByteOf(CodePage page, char32_t c);
