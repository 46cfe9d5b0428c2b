// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/RecordingServices.h"

// Recorded first, then passed on: the timer really runs, unlike the beep and the wait below.
void RecordingServices::StartGameTimer(int periodMs) {
    Events.push_back("timer " + std::to_string(periodMs));
    real_.StartGameTimer(periodMs);
}

void RecordingServices::Beep(int frequencyHz, int durationMs) {
    Events.push_back("beep " + std::to_string(frequencyHz) + "/" + std::to_string(durationMs));
}

// Returns at once, so the game's pauses cost a test no time.
void RecordingServices::Sleep(int durationMs) {
    Events.push_back("sleep " + std::to_string(durationMs));
}
