// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --merge, --export-reviews and --import-reviews, run without the terminal; each returns the
// program's exit code and reports on standard error.
#include "app/CommandLine.h"

// Says "N pairs added, M reviews added"; status 1 when it refuses.
int runMerge(const CommandLine& line);
int runExportReviews(const CommandLine& line);
// Checks every row first: with a bad one nothing goes in, unless --skip-bad lets the good in.
int runImportReviews(const CommandLine& line);
