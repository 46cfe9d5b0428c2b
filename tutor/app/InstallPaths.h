// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the installed tutor keeps its starter dictionaries. Found from the program's own file,
// so that an install works under whatever prefix it was put.
#include <string>

// The data directory beside the running program (its directory, then the install's path from
// programs to data); the configured one when that is no directory, as for a program run from
// its build tree.
std::string installedDataDir();
