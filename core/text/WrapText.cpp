// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/WrapText.h"

namespace {

// Fills lines greedily, in one pass over the words between blanks. piecesOf hands each word back
// whole or split after slashes, and wrapText places the pieces without caring which it got. Widths
// count bytes.
constexpr std::string_view ELLIPSIS = "...";

std::string shortenedInTheMiddle(std::string_view part, std::size_t width) {
    // A width of 10 keeps 7 bytes, 3 in front and 4 behind. With a width of 3 or less only the
    // dots remain.
    const std::size_t kept = width > ELLIPSIS.size() ? width - ELLIPSIS.size() : 0;
    const std::size_t head = kept / 2;
    return std::string(part.substr(0, head)) + std::string(ELLIPSIS) +
           std::string(part.substr(part.size() - (kept - head)));
}

// The word as pieces of at most width, each but the last ending in a '/'.
std::vector<std::string> piecesOf(std::string_view word, std::size_t width) {
    if (word.size() <= width) {
        return {std::string(word)};
    }
    std::vector<std::string> pieces;
    std::string piece;
    while (!word.empty()) {
        const std::size_t slash = word.find('/');
        const std::size_t length = slash == std::string_view::npos ? word.size() : slash + 1;
        const std::string_view part = word.substr(0, length);
        word.remove_prefix(length);
        // Parts are joined while they fit: aa/bbb/cc at width 6 gives aa/ and bbb/cc.
        if (piece.size() + part.size() <= width) {
            piece += part;
            continue;
        }
        // Still empty when the very first part is too long; pushing it would add an empty piece.
        if (!piece.empty()) {
            pieces.push_back(std::move(piece));
        }
        piece = part.size() <= width ? std::string(part) : shortenedInTheMiddle(part, width);
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

} // namespace

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
    // Starting with one empty line keeps lines.back() valid and makes an empty text give one empty
    // line.
    std::vector<std::string> lines(1);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        bool spaced = true; // the word's first piece follows a blank; its others follow on
        for (const std::string& piece : piecesOf(text.substr(from, end - from), width)) {
            std::string& line = lines.back();
            const std::size_t blank = spaced && !line.empty() ? 1 : 0;
            // An empty line takes its piece untested, so a piece wider than the line cannot leave
            // an empty line before it.
            if (!line.empty() && line.size() + blank + piece.size() > width) {
                lines.push_back(piece);
            } else {
                line += std::string(blank, ' ') + piece;
            }
            spaced = false;
        }
        // Skips one blank only; a second one yields an empty word, which adds its blank to the
        // line if there is room.
        from = end + 1;
    }
    return lines;
}
