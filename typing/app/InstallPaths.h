// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the installed game keeps its word lists. Found from the program's own file, so that an
// install works under whatever prefix it was put.
#include <string>

// The word-list directory beside the running program (its directory, then the install's path
// from programs to data); the configured one when that is no directory, as for a program run
// from its build tree.
std::string InstalledDataDir();

// The installed sample word list, which a plain start plays when the current directory has no
// KLAVIRUN.DAT and no list is remembered: a game started from the menu has no word file in its
// directory.
std::string InstalledWordList();
