// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <termios.h>

// Gives the terminal back when a signal ends the program: on SIGTERM, SIGHUP, SIGQUIT and
// SIGINT (each unless it was ignored when armed) and on the crash signals. The handler writes
// the given reset sequence and the saved modes, then lets the signal act as it would have.
namespace signalrestore {

void arm(int terminalFd, const termios& modes, std::string resetSequence);
// Puts back the handlers that were in place before arm().
void disarm();

} // namespace signalrestore
