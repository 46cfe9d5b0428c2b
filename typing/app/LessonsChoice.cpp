// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/LessonsChoice.h"

namespace {

// Turns play modes into their stored names and back by position: each enum value indexes Tokens,
// so the order here must match the enum's, and an unknown name gives nullopt.
constexpr std::array<std::string_view, PlayModes.size()> Tokens{"copy-tr", "copy-en", "tr-en",
                                                                "en-tr", "hear-tr"};

} // namespace

std::string_view PlayModeToken(PlayMode mode) {
    return Tokens[static_cast<std::size_t>(mode)];
}

std::optional<PlayMode> PlayModeOfToken(std::string_view token) {
    for (const PlayMode mode : PlayModes)
        if (PlayModeToken(mode) == token)
            return mode;
    return std::nullopt;
}
