// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Reads what a terminal sends after ESC as one whole: a CSI sequence (ESC [ with parameters,
// mouse and focus reports among them), an SS3 sequence (ESC O), an OSC or DCS string, or Alt
// with a key (ESC and the key). Only the keys the tutor knows come out; everything else is
// swallowed whole so none of its bytes are taken as typed.
namespace escapesequence {

struct Decoded {
    bool complete = false;         // false: more may follow, wait a moment for it
    std::size_t length = 0;        // characters after ESC taken, all that came when complete
    std::optional<SpecialKey> key; // what it means, if the tutor knows it
};

// Past this many characters after ESC nothing is a sequence any more: what came is dropped.
// Long enough for a terminal's answer carrying a window title.
inline constexpr std::size_t LONGEST = 4096;

// afterEscape: what arrived after ESC so far. An empty text is incomplete: a lone ESC is
// the Esc key only when nothing follows in time.
Decoded decode(std::u32string_view afterEscape);

} // namespace escapesequence
