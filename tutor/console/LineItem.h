// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one item a line of input may hold, and the number grammar shared with number parse.
namespace lineitem {

// Leading blanks and tabs skipped; a quoted text runs to the next quote, any other to the
// first comma with trailing blanks removed. Nothing when more than blanks follows the item.
std::optional<std::string> textItem(std::string_view line);

struct NumberItem {
    enum class Status { Ok, Redo, Overflow };
    Status status = Status::Redo;
    int value = 0;
};

// A whole number in -32768..32767; an empty line gives 0. A fraction is rounded to the
// nearest, a half to the even neighbour, as the tutor rounds everywhere.
NumberItem numberItem(std::string_view line);

struct ScannedNumber {
    std::size_t length = 0; // bytes taken, leading blanks included
    bool hasDigits = false;
    double value = 0;
};

// Leading blanks, optional sign, digits with optional point and exponent (E or D), up to the
// first byte that cannot continue the number.
ScannedNumber scanNumber(std::string_view text);

} // namespace lineitem
