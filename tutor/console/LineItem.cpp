// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/LineItem.h"

#include <charconv>
#include <cmath>

namespace lineitem {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives text.size() when only blanks are left, so the result must be compared with the size before
// it is used as an index; substr takes it as it is.
std::size_t skipBlanks(std::string_view text, std::size_t from) {
    while (from < text.size() && isBlank(text[from])) {
        ++from;
    }
    return from;
}

bool onlyBlanks(std::string_view text) {
    return skipBlanks(text, 0) == text.size();
}

std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t skipDigits(std::string_view text, std::size_t from) {
    while (from < text.size() && isDigit(text[from])) {
        ++from;
    }
    return from;
}

} // namespace

// An empty or blank line gives an empty string, not nothing: nullopt is kept for a line that holds
// more than one item.
std::optional<std::string> textItem(std::string_view line) {
    const std::size_t start = skipBlanks(line, 0);
    if (start < line.size() && line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        // A quote left open takes the rest of the line, trailing blanks included.
        if (close == std::string_view::npos) {
            return std::string(line.substr(start + 1));
        }
        if (!onlyBlanks(line.substr(close + 1))) {
            return std::nullopt;
        }
        // For two blanks and then "ab" in quotes, start is 2 and close is 5, so 5 - 2 - 1 = 2
        // characters are taken. Commas and blanks between the quotes stay.
        return std::string(line.substr(start + 1, close - start - 1));
    }
    const std::size_t comma = line.find(',', start);
    if (comma != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(trimTrailingBlanks(line.substr(start)));
}

NumberItem numberItem(std::string_view line) {
    const std::size_t start = skipBlanks(line, 0);
    const std::string_view item = trimTrailingBlanks(line.substr(start));
    if (item.empty()) {
        return {NumberItem::Status::Ok, 0};
    }
    const ScannedNumber number = scanNumber(item);
    // The scan must reach the end of the item: "12 34" stops at length 2 of 5 and gives the
    // default status, Redo.
    if (!number.hasDigits || number.length != item.size()) {
        return {};
    }
    const double rounded = std::nearbyint(number.value);
    // The range is tested after rounding and before the cast, since casting a double that int
    // cannot hold is undefined. 32767.4 passes as 32767, while 32767.5 rounds to the even 32768
    // and overflows. An infinite value from scanNumber ends here too.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        return {NumberItem::Status::Overflow, 0};
    }
    return {NumberItem::Status::Ok, static_cast<int>(rounded)};
}

ScannedNumber scanNumber(std::string_view text) {
    std::size_t at = skipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::string digits; // the number in the form from_chars reads: no sign, E for exponent
    const std::size_t integerEnd = skipDigits(text, at);
    digits.append(text.substr(at, integerEnd - at));
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = skipDigits(text, at + 1);
        digits.append(text.substr(at, fractionEnd - at));
        at = fractionEnd;
    }
    // A lone sign or point is no number: the length goes back to 0 even though at has moved on.
    if (digits.find_first_of("0123456789") == std::string::npos) {
        return {};
    }
    if (at < text.size() &&
        (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = skipDigits(text, exponent);
        // Without a digit the exponent letter is not part of the number: "1E+" gives 1 with length
        // 1, and at still points to the E. "1D+5" is passed on as "1E+5".
        if (exponentEnd > exponent) {
            digits += 'E';
            digits.append(text.substr(at + 1, exponentEnd - at - 1));
            at = exponentEnd;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then: an underflow is 0, an overflow infinite
        const bool tiny = digits.find("E-") != std::string::npos;
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return {at, true, negative ? -value : value};
}

} // namespace lineitem
