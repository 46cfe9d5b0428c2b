// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --optimize and --evaluate, run without the terminal: the memory model's weights fitted to the
// dictionary's reviews, and how well they predict them.
#include "app/CommandLine.h"

// Fits and prints the figures; --optimize also keeps the weights in FILE.fsrs, and
// --optimize --defaults removes that file. Returns the exit code: 1 when there were too few
// reviews to fit and the defaults were kept.
int runFit(const CommandLine& line);
