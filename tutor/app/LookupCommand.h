// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/CommandLine.h"

// --lookup: prints the meanings of the word found in the installed FreeDict dictionaries, at
// most a screenful, as "ELMA -> APPLE (freedict-tur-eng)". 0 when something was found; 1 when
// nothing was or no dictionary is installed, which standard error says.
int runLookup(const CommandLine& line, const Environment& environment);
