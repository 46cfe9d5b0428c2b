// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The name the program gave the layer, for the places the window system and the sound server
// show it. No Qt here: the base services use it too.
#include <string>

namespace pm {

const std::string& ProgramName(); // empty until the program gives one

} // namespace pm
