// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/Speaker.h"

#include <memory>
#include <string>

struct pa_simple;

// Samples played through the sound server's simple API (libpulse-simple.so.0, loaded at the
// first samples), on a stream with a short buffer so that a word starts as soon as it comes.
class PulseSamples : public SampleSink {
public:
    explicit PulseSamples(std::string programName);
    ~PulseSamples() override;
    PulseSamples(const PulseSamples&) = delete;
    PulseSamples& operator=(const PulseSamples&) = delete;

    bool play(std::span<const std::int16_t> samples, int sampleRate) override;
    void finish() override;

private:
    struct Functions;
    bool connect(int sampleRate);

    std::string programName_;
    std::unique_ptr<Functions> functions_;
    pa_simple* stream_ = nullptr;
    int sampleRate_ = 0;
    bool failed_ = false;
};
