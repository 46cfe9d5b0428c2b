// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --due and --merge-reviews, run without the terminal; each returns the program's exit code and
// reports on standard error.
#include "app/CommandLine.h"
#include "review/DueQueue.h"

#include <optional>
#include <string>

// Prints "12 due, 40 new, 590 cards" for the dictionary and its review log.
int runDue(const CommandLine& line);
// Adds the reviews of line.otherLog to the dictionary's review log and says how many.
int runMergeReviews(const CommandLine& line);

// Opening would create a missing dictionary, and a log beside a mistyped name helps nobody: the
// exit code of the failure when the dictionary is missing.
std::optional<int> refuseMissing(const std::string& dictionary);
// Tells the learner on standard error what was wrong with the log or the weights, if anything.
void tellNotice(const std::string& notice);

// The lessons --lessons takes; every lesson when none were given.
LessonChoice lessonsOf(const CommandLine& line);
