// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/SignalRestore.h"

#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace signalrestore {
namespace {

constexpr std::array<int, 9> SIGNALS = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV,
                                        SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
// Left alone when ignored on arrival: a program started with nohup or in the background
// by a script is meant to survive them.
constexpr std::array<int, 3> IGNORABLE = {SIGHUP, SIGQUIT, SIGINT};

// Everything the handler touches is set up before it is installed.
volatile std::sig_atomic_t armed = 0;
int fd = -1;
termios savedModes{};
std::array<char, 512> sequence{};
std::size_t sequenceLength = 0;
std::array<struct sigaction, SIGNALS.size()> previous{};
std::array<bool, SIGNALS.size()> installed{};

void onSignal(int signal) {
    if (armed) {
        armed = 0;
        if (write(fd, sequence.data(), sequenceLength) < 0) {
            // the terminal may be gone (SIGHUP); the modes below still matter if it is not
        }
        tcsetattr(fd, TCSANOW, &savedModes);
    }
    // SA_RESETHAND put the default action back; the signal stays blocked until this handler
    // returns and then ends the program as it would have without us.
    raise(signal);
}

bool ignorable(int signal) {
    for (int candidate : IGNORABLE) {
        if (candidate == signal) {
            return true;
        }
    }
    return false;
}

} // namespace

void arm(int terminalFd, const termios& modes, std::string resetSequence) {
    fd = terminalFd;
    savedModes = modes;
    sequenceLength = std::min(resetSequence.size(), sequence.size());
    std::memcpy(sequence.data(), resetSequence.data(), sequenceLength);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        sigaction(SIGNALS[i], nullptr, &previous[i]);
        installed[i] = !(ignorable(SIGNALS[i]) && previous[i].sa_handler == SIG_IGN);
        if (installed[i]) {
            sigaction(SIGNALS[i], &action, nullptr);
        }
    }
    armed = 1;
}

void disarm() {
    armed = 0;
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        if (installed[i]) {
            sigaction(SIGNALS[i], &previous[i], nullptr);
            installed[i] = false;
        }
    }
}

} // namespace signalrestore
