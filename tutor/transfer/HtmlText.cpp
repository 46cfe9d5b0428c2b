// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/HtmlText.h"

#include "text/Utf8.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace {

// Turns HTML into plain UTF-8 in one pass from left to right: textOfHtml drops tags, asking
// breaksLine which of them leave a blank, and has referenced decode what stands between '&' and
// ';'. An unclosed '<' and an '&' that starts no known reference are copied as text.
constexpr std::array<std::pair<std::string_view, char32_t>, 6> NAMED_ENTITIES = {{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"nbsp", U' '}, // a blank the tutor can trim and compare
}};

// The character of the reference between '&' and ';', if it is one.
std::optional<char32_t> referenced(std::string_view name) {
    if (name.starts_with('#')) {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // The digits must be one number to their end: "#x41" gives 65, while "#12a" stops at the
        // 'a' and is refused. The bound is the last Unicode code point.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
            value > 0x10FFFF) {
            return std::nullopt;
        }
        return static_cast<char32_t>(value);
    }
    for (const auto& [known, c] : NAMED_ENTITIES) {
        if (name == known) {
            return c;
        }
    }
    return std::nullopt;
}

bool breaksLine(std::string_view tag) {
    for (const std::string_view name : {"br", "/p", "p", "div", "/div"}) {
        // The name must end there, so "br/" and "p class=x" match but "pre" does not.
        if (tag.starts_with(name) &&
            (tag.size() == name.size() || tag[name.size()] == ' ' || tag[name.size()] == '/')) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string textOfHtml(std::string_view html) {
    std::string text;
    for (std::size_t pos = 0; pos < html.size();) {
        const char c = html[pos];
        if (c == '<') {
            const auto end = html.find('>', pos);
            if (end == std::string_view::npos) {
                text.append(html.substr(pos)); // no tag: text
                break;
            }
            // A break before any text adds nothing, so a cell that opens with a div gets no
            // leading blank.
            if (breaksLine(html.substr(pos + 1, end - pos - 1)) && !text.empty()) {
                text += ' ';
            }
            pos = end + 1;
        } else if (c == '&') {
            const auto end = html.find(';', pos);
            const auto c32 = end == std::string_view::npos
                                 ? std::nullopt
                                 : referenced(html.substr(pos + 1, end - pos - 1));
            if (c32) {
                appendUtf8(text, *c32);
                // Decoded text is not scanned again: "&amp;lt;" becomes "&lt;", not '<'.
                pos = end + 1;
            } else {
                // Only the '&' is passed, so a later reference is still found: in "a & b &lt;" the
                // first try fails on " b &lt", the second gives '<'.
                text += c;
                ++pos;
            }
        } else {
            text += c;
            ++pos;
        }
    }
    return text;
}
