// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "meanings/EntryMeanings.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view withoutSenseNumber(std::string_view sense) {
    std::size_t digits = 0;
    while (digits < sense.size() && isDigit(sense[digits])) {
        ++digits;
    }
    if (digits > 0 && sense.substr(digits).starts_with(". ")) {
        return sense.substr(digits + 2);
    }
    return sense;
}

// The sense up to its first full stop or colon that ends a word, without its labels.
std::string listOfSense(std::string_view sense) {
    std::string list;
    int depth = 0;
    for (std::size_t n = 0; n < sense.size(); ++n) {
        const char c = sense[n];
        const bool endsWord = n + 1 == sense.size() || sense[n + 1] == ' ';
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            if ((c == '.' || c == ':') && endsWord) {
                break;
            }
            list += c;
        }
    }
    return list;
}

// A meaning with its blanks as single spaces, none at either end.
std::string tidied(std::string_view item) {
    std::string meaning;
    for (const char c : item) {
        const bool blank = c == ' ' || c == '\t';
        if (!blank) {
            meaning += c;
        } else if (!meaning.empty() && meaning.back() != ' ') {
            meaning += ' ';
        }
    }
    if (!meaning.empty() && meaning.back() == ' ') {
        meaning.pop_back();
    }
    return meaning;
}

// Affixes ("-de") and stray marks are no meaning: a meaning starts with a letter, and every
// byte of a letter beyond ASCII is at least 0x80.
bool startsWithLetter(std::string_view meaning) {
    const auto c = static_cast<unsigned char>(meaning.front());
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

} // namespace

std::vector<std::string> entryMeanings(std::string_view text) {
    std::vector<std::string> meanings;
    std::size_t from = text.find('\n');
    while (from != std::string_view::npos && from < text.size()) {
        ++from;
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string list = listOfSense(withoutSenseNumber(text.substr(from, end - from)));
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t stop = std::min(list.find_first_of(",;", at), list.size());
            std::string meaning = tidied(std::string_view(list).substr(at, stop - at));
            if (!meaning.empty() && startsWithLetter(meaning) &&
                std::ranges::find(meanings, meaning) == meanings.end()) {
                meanings.push_back(std::move(meaning));
            }
            at = stop + 1;
        }
        from = end;
    }
    return meanings;
}
