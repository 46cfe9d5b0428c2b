// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/PulseSamples.h"

#include <string>

// Sine tones through the sound server, one at a time and synchronously. The sound server's
// library is loaded at the first tone, so a program that never sounds one never needs it.
class TonePlayer {
public:
    // `programName` is what the sound server shows for the stream (empty: the executable's
    // name); `level` the tone's peak, 0 to 1 of full scale.
    TonePlayer(std::string programName, double level);
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Returns once the tone has sounded. Where it cannot sound (no library, no server, or the
    // server went away) it waits out the tone's length in silence, so that timing stays as the
    // caller expects.
    void play(int frequencyHz, int durationMs);

private:
    PulseSamples output_;
    double level_;
};
