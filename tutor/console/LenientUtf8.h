// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace cp437 {

// Splits UTF-8 into code points. A byte that does not start a valid sequence stands for itself
// as a code page 437 byte, so "\x99" and "Ö" give the same code point: a keyboard or a message
// in the terminal's old single-byte encoding still reads as what it shows.
std::u32string decodeUtf8OrCp437(std::string_view text);

} // namespace cp437
