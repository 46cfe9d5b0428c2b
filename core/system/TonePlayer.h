// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SharedLibrary.h"

#include <memory>
#include <string>

struct pa_simple;

// Sine tones through the sound server, one at a time and synchronously. The sound server's
// library is loaded at the first tone, so a program that never sounds one never needs it.
class TonePlayer {
public:
    // `programName` is what the sound server shows for the stream (empty: the executable's
    // name); `level` the tone's peak, 0 to 1 of full scale.
    TonePlayer(std::string programName, double level);
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Returns once the tone has sounded, or false at once when it cannot sound (no library, no
    // server, or the server went away); from then on every tone is false, and the caller waits
    // out the tone's length in silence itself.
    bool play(int frequencyHz, int durationMs);

private:
    struct Functions;
    bool connect();

    std::string programName_;
    double level_;
    std::unique_ptr<Functions> functions_;
    pa_simple* stream_ = nullptr;
    bool failed_ = false;
};
