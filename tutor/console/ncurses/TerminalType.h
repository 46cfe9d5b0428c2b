// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The terminal type named by TERM, looked at before anything is sent to the terminal.
namespace terminaltype {

// TERM as it may be shown in a message: printable ASCII only, and not too long.
std::string shownName();

// Throws std::runtime_error, with a one-line message naming what is missing, when TERM is
// unknown or names a terminal that cannot move the cursor (TERM=dumb, say).
void check();

} // namespace terminaltype
