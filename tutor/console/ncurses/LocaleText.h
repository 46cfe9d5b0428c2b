// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Text for the user's terminal in the character set of the current locale (LC_CTYPE). A
// character the set lacks, and any that would go out as a control byte (C0, DEL, or C1 on a
// terminal that is not UTF-8), becomes a question mark: no text may act on the terminal.
namespace localetext {

wchar_t showable(char32_t c);

// Each new line stays one; everything else as showable() gives it.
std::string encode(std::u32string_view text);

} // namespace localetext
