// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Console.h"

// Shows the help page in the caller's colour and waits for any key.
void showHelp(Console& console);
