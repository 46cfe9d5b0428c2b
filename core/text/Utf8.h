// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one UTF-8 decoder and encoder of the tutor: imports decode strictly with it, and the
// console's lenient reading of typed text builds on it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The code point of strict UTF-8 that starts at pos, moving pos past it; nothing for a
// truncated or overlong sequence, a surrogate, or a value past U+10FFFF.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos);

// Appends c to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);
