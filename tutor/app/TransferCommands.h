// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --export and --import, run without the terminal; each returns the program's exit code and
// reports on standard error.
#include "app/CommandLine.h"

int runExport(const CommandLine& line);
int runImport(const CommandLine& line);
