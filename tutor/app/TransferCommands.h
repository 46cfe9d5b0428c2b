// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --export and --import, run without the terminal; each returns the program's exit code and
// reports on standard error.
#include "app/CommandLine.h"

#include <functional>
#include <ostream>
#include <string>

int runExport(const CommandLine& line);
int runImport(const CommandLine& line);

// Writes a table of the dictionary to out ("-": the standard output) with write, as --export
// writes its pairs: a regular file whole or not at all, never over the dictionary. Returns
// the exit code; throws what write throws.
int writeTable(const std::string& dictionary, const std::string& out,
               const std::function<void(std::ostream&)>& write);
