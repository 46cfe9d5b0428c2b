// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/EscapeSequence.h"

#include <utility>

namespace escapesequence {
namespace {

constexpr char32_t ESC = 0x1B;
constexpr char32_t BEL = 0x07;
constexpr char32_t STRING_TERMINATOR = 0x9C; // ST in one character, as C1
constexpr std::size_t X10_REPORT_LENGTH = 3;

bool isParameter(char32_t c) {
    return c >= 0x30 && c <= 0x3F;
}
bool isIntermediate(char32_t c) {
    return c >= 0x20 && c <= 0x2F;
}
bool isFinal(char32_t c) {
    return c >= 0x40 && c <= 0x7E;
}

// The final letters that name a key whatever the parameters (which carry Shift, Ctrl and
// Alt): CSI 1;5C is Ctrl+Right, taken as Right.
std::optional<SpecialKey> letterKey(char32_t final) {
    switch (final) {
    case U'A':
        return SpecialKey::Up;
    case U'B':
        return SpecialKey::Down;
    case U'C':
        return SpecialKey::Right;
    case U'D':
        return SpecialKey::Left;
    case U'H':
        return SpecialKey::Home;
    case U'F':
        return SpecialKey::End;
    case U'P':
        return SpecialKey::F1;
    case U'Q':
        return SpecialKey::F2;
    case U'R':
        return SpecialKey::F3;
    case U'S':
        return SpecialKey::F4;
    default:
        return std::nullopt;
    }
}

// CSI n ~, by its first parameter n. Sized by its rows, so that a number left out cannot
// fall through to a default entry.
constexpr std::pair<int, SpecialKey> TILDE_KEYS[] = {
    {1, SpecialKey::Home}, {2, SpecialKey::Insert}, {3, SpecialKey::Delete},
    {4, SpecialKey::End},  {5, SpecialKey::PageUp}, {6, SpecialKey::PageDown},
    {7, SpecialKey::Home}, {8, SpecialKey::End},    {11, SpecialKey::F1},
    {12, SpecialKey::F2},  {13, SpecialKey::F3},    {14, SpecialKey::F4},
    {15, SpecialKey::F5},  {17, SpecialKey::F6},    {18, SpecialKey::F7},
    {19, SpecialKey::F8},  {20, SpecialKey::F9},    {21, SpecialKey::F10},
};

std::optional<SpecialKey> tildeKey(int n) {
    for (const auto& [number, key] : TILDE_KEYS) {
        if (number == n) {
            return key;
        }
    }
    return std::nullopt;
}

Decoded csi(std::u32string_view afterEscape) {
    // The Linux console's F1..F5: ESC [ [ A..E.
    if (afterEscape.size() >= 2 && afterEscape[1] == U'[') {
        if (afterEscape.size() < 3) {
            return Decoded{};
        }
        const char32_t letter = afterEscape[2];
        std::optional<SpecialKey> key;
        if (letter >= U'A' && letter <= U'E') {
            key = functionKey(static_cast<int>(letter - U'A') + 1);
        }
        return Decoded{true, 3, key};
    }
    std::size_t at = 1;
    int firstNumber = 0;
    bool inFirstNumber = true;
    const bool privateSequence =
        at < afterEscape.size() && afterEscape[at] >= U'<' && afterEscape[at] <= U'?';
    while (at < afterEscape.size() && isParameter(afterEscape[at])) {
        const char32_t c = afterEscape[at++];
        if (c >= U'0' && c <= U'9' && inFirstNumber) {
            firstNumber = std::min(firstNumber * 10 + static_cast<int>(c - U'0'), 10'000);
        } else {
            inFirstNumber = false;
        }
    }
    const std::size_t intermediatesStart = at;
    while (at < afterEscape.size() && isIntermediate(afterEscape[at])) {
        ++at;
    }
    if (at == afterEscape.size()) {
        return Decoded{};
    }
    if (!isFinal(afterEscape[at])) {
        return Decoded{true, at + 1, std::nullopt}; // broken off: all of it goes
    }
    const char32_t final = afterEscape[at];
    if (final == U'M' && at == 1) {
        // An X10 mouse report: button, column and row follow as three characters of any value.
        return at + X10_REPORT_LENGTH < afterEscape.size()
                   ? Decoded{true, at + 1 + X10_REPORT_LENGTH, std::nullopt}
                   : Decoded{};
    }
    std::optional<SpecialKey> key;
    if (!privateSequence && at == intermediatesStart) {
        key = final == U'~' ? tildeKey(firstNumber) : letterKey(final);
    }
    return Decoded{true, at + 1, key};
}

Decoded ss3(std::u32string_view afterEscape) {
    std::size_t at = 1;
    while (at < afterEscape.size() && afterEscape[at] >= U'0' && afterEscape[at] <= U'9') {
        ++at; // a modifier some terminals put here
    }
    if (at == afterEscape.size()) {
        return Decoded{};
    }
    const char32_t final = afterEscape[at];
    if (final == U'M') {
        return Decoded{true, at + 1, SpecialKey::Enter}; // keypad Enter
    }
    return Decoded{true, at + 1, letterKey(final)};
}

// An OSC (ESC ]) or DCS (ESC P) string, such as a terminal's answer naming its window title,
// runs to BEL or ST (ESC \ or its one-character form); an ESC with anything else after it
// breaks the string off, and goes with it.
Decoded controlString(std::u32string_view afterEscape) {
    for (std::size_t at = 1; at < afterEscape.size(); ++at) {
        const char32_t c = afterEscape[at];
        if (c == BEL || c == STRING_TERMINATOR) {
            return Decoded{true, at + 1, std::nullopt};
        }
        if (c == ESC) {
            return at + 1 < afterEscape.size() ? Decoded{true, at + 2, std::nullopt} : Decoded{};
        }
    }
    return Decoded{};
}

} // namespace

Decoded decode(std::u32string_view afterEscape) {
    if (afterEscape.empty()) {
        return Decoded{};
    }
    if (afterEscape.size() >= LONGEST) {
        return Decoded{true, afterEscape.size(), std::nullopt};
    }
    switch (afterEscape[0]) {
    case U'[':
        return csi(afterEscape);
    case U'O':
        return ss3(afterEscape);
    case U']':
    case U'P':
        return controlString(afterEscape);
    case ESC: {
        // Alt with a key that is itself a sequence (Alt+Up as ESC ESC [ A): all of it goes.
        const Decoded inner = decode(afterEscape.substr(1));
        if (!inner.complete) {
            return inner;
        }
        return Decoded{true, inner.length + 1, std::nullopt};
    }
    default:
        return Decoded{true, 1, std::nullopt}; // Alt with a key: no meaning here
    }
}

} // namespace escapesequence
