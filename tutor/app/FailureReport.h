// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the commands run without the terminal report a failure.
#include "dictionary/PosixFile.h"

#include <ostream>
#include <string_view>

// Standard error, with the program's name written first: each line to the user starts here.
std::ostream& messageToUser();

// Writes "VOCARINP: message (place)" on standard error, control bytes shown as \xNN, and
// returns the exit code of a failure.
int reportFailure(std::string_view message, std::string_view place);
// The same with the message for a failed system call's error number, and its reason after the
// place: "(opening V.DAT: permission denied)".
int reportFailedCall(int error, std::string_view place);
// The same for a file's failure, at its own place or else at placeIfNone, with its reason.
int reportFailure(const FileError& failure, std::string_view placeIfNone);
