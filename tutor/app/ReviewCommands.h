// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --due and --merge-reviews, run without the terminal; each returns the program's exit code and
// reports on standard error.
#include "app/CommandLine.h"
#include "review/DueQueue.h"

// Prints "12 due, 40 new, 590 cards" for the dictionary and its review log.
int runDue(const CommandLine& line);
// Adds the reviews of line.otherLog to the dictionary's review log and says how many.
int runMergeReviews(const CommandLine& line);

// The exit code of a command refused because the dictionary is missing (opening would create
// it); nothing when it exists.
std::optional<int> refuseMissingDictionary(const std::string& dictionary);
// Writes what was wrong with a log, when anything was, on standard error.
void tellNotice(const std::string& notice);

// The lessons --lessons takes; every lesson when none were given.
LessonChoice lessonsOf(const CommandLine& line);
