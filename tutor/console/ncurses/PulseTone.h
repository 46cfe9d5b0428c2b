// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct pa_simple;

// Tones through the sound server, synchronously. Without a server (or once it fails) a tone
// is a silent wait of the same length, so timing stays as the tutor expects.
class PulseTone {
public:
    PulseTone() = default;
    ~PulseTone();
    PulseTone(const PulseTone&) = delete;
    PulseTone& operator=(const PulseTone&) = delete;

    void play(int frequencyHz, int durationMs);

private:
    bool connect();

    pa_simple* stream_ = nullptr;
    bool triedToConnect_ = false;
};
