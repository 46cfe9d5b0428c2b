// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The console's colour numbers by their names in the text-mode palette: 0..15, and 16 added
// for blinking.
namespace colour {

inline constexpr int BLACK = 0;
inline constexpr int GREEN = 2;
inline constexpr int CYAN = 3;
inline constexpr int RED = 4;
inline constexpr int MAGENTA = 5;
inline constexpr int BROWN = 6;
inline constexpr int LIGHT_GREY = 7;
inline constexpr int LIGHT_BLUE = 9;
inline constexpr int LIGHT_CYAN = 11;
inline constexpr int LIGHT_RED = 12;
inline constexpr int BLINKING_WHITE = 15 + 16;

} // namespace colour
