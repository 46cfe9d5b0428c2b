// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/Speaker.h"

#include <cstdint>
#include <memory>
#include <string>

struct pa_simple;

// Samples played through the sound server's simple API (libpulse-simple.so.0, loaded at the
// first samples), on a stream with a short buffer: the server's default is about two seconds,
// and draining waits for all of it, so a word or a tone starts and ends when it should.
class PulseSamples : public SampleSink {
public:
    // `programName` is what the server shows for the stream (empty: the executable's name),
    // `streamName` what it plays.
    PulseSamples(std::string programName, const char* streamName, std::uint32_t bufferMs);
    ~PulseSamples() override;
    PulseSamples(const PulseSamples&) = delete;
    PulseSamples& operator=(const PulseSamples&) = delete;

    bool play(std::span<const std::int16_t> samples, int sampleRate) override;
    void finish() override;

private:
    struct Functions;
    bool connect(int sampleRate);

    std::string programName_;
    const char* streamName_;
    std::uint32_t bufferMs_;
    std::unique_ptr<Functions> functions_;
    pa_simple* stream_ = nullptr;
    int sampleRate_ = 0;
    bool failed_ = false;
};
