// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "meanings/DictdDatabase.h"

#include "meanings/DamagedDictionary.h"
#include "meanings/DictBody.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view BASE64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Ten digits hold 60 bits: more would overflow, and no text is that long.
constexpr std::size_t MAX_DIGITS = 10;

std::optional<std::uint64_t> base64Number(std::string_view digits) {
    if (digits.empty() || digits.size() > MAX_DIGITS) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char digit : digits) {
        const std::size_t place = BASE64.find(digit);
        if (place == std::string_view::npos) {
            return std::nullopt;
        }
        value = value * 64 + place;
    }
    return value;
}

struct IndexLine {
    std::string headword;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::size_t number = 0; // counted from 1
};

// headword TAB offset TAB length, and a fourth field that some formatters add (the headword
// as written), which is not needed here.
std::optional<IndexLine> indexLine(std::string_view line) {
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    if (first == 0 || first == std::string_view::npos || second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t third = std::min(line.find('\t', second + 1), line.size());
    const auto offset = base64Number(line.substr(first + 1, second - first - 1));
    const auto length = base64Number(line.substr(second + 1, third - second - 1));
    if (!offset || !length) {
        return std::nullopt;
    }
    return IndexLine{std::string(line.substr(0, first)), *offset, *length, 0};
}

bool isDatabaseEntry(std::string_view headword) {
    return headword.starts_with("00database") || headword.starts_with("00-database");
}

} // namespace

std::vector<DictdEntry> readDictd(const std::string& indexPath, const std::string& bodyPath) {
    // Read as a plain body is: a regular file only, its failures named alike.
    DictBody indexFile(indexPath);
    const std::string index = indexFile.read(0, indexFile.size());
    std::vector<IndexLine> lines;
    std::size_t number = 0;
    for (std::size_t from = 0; from < index.size();) {
        const std::size_t end = std::min(index.find('\n', from), index.size());
        ++number;
        auto line = indexLine(std::string_view(index).substr(from, end - from));
        if (!line) {
            throw DamagedDictionary(indexPath, "line " + std::to_string(number) + " is no entry");
        }
        line->number = number;
        if (!isDatabaseEntry(line->headword)) {
            lines.push_back(std::move(*line));
        }
        from = end + 1;
    }
    std::uint64_t total = 0;
    for (const IndexLine& line : lines) {
        total += line.length;
        if (line.length > MOST_DICTIONARY_TEXT || total > MOST_DICTIONARY_TEXT) {
            throw DamagedDictionary(indexPath, "line " + std::to_string(line.number) +
                                                   " passes the most text a dictionary holds");
        }
    }
    DictBody body(bodyPath);
    // In the order of the text, so that each chunk of a compressed body is inflated once.
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, {}, [&lines](std::size_t n) { return lines[n].offset; });
    std::vector<DictdEntry> entries(lines.size());
    for (const std::size_t n : order) {
        IndexLine& line = lines[n];
        if (line.offset > body.size() || line.length > body.size() - line.offset) {
            throw DamagedDictionary(indexPath, "line " + std::to_string(line.number) +
                                                   " points past the end of " + bodyPath);
        }
        entries[n] = {std::move(line.headword), body.read(line.offset, line.length)};
    }
    return entries;
}
