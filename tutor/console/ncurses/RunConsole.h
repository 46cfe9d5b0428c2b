// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Console.h"

#include <functional>

// Runs body with a Console on the user's terminal and returns main()'s exit code: the code of
// the ProgramEnd that ended it (0 when body returns), or 1 after any other failure, whose
// message goes to standard error once the terminal has been given back. The console's last
// words follow there too: the farewell on standard output, a fatal error report on standard
// error.
int runConsoleProgram(const std::function<void(Console&)>& body);
