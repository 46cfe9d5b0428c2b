// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Why a word file cannot be read, for the second line of the warning.
#include <string>

// Empty when the file does not exist (the warning's first line says all) or can be read; else
// a short sentence such as "It is a directory, not a file."
std::string WordFileProblem(const std::string& path);

// The warning for a word file that cannot be opened: "Cannot find KLAVIRUN.DAT" for a file of
// that name, "Cannot find <path>" for any other, and the reason on a second line when the file
// exists but cannot be read.
std::string NoWordFileText(const std::string& path);

// The absolute, normalised form of path, under which a word list is remembered and kept with
// its results; path itself when the current directory cannot be found.
std::string AbsolutePath(const std::string& path);
