// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace pm {

struct XkbLayoutName {
    std::string Layout;  // "tr"; empty when the desktop's layout cannot be read
    std::string Variant; // "f"; empty for the plain layout
};

// The first keyboard layout of the X keyboard extension's rules on the display (what
// setxkbmap sets); nothing on a display without it, as under Wayland or offscreen.
XkbLayoutName DesktopKeyboardLayout();

} // namespace pm
