// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/PulseTone.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <pulse/simple.h>
#include <thread>
#include <vector>

namespace {

// Plays a tone by computing a whole sine wave as 16-bit mono samples and handing it to a
// PulseAudio stream, then blocking until it has been heard. The stream is opened by the first tone
// that needs it and kept for later ones. If there is no stream, or it fails, play() sleeps for the
// duration instead.
constexpr std::uint32_t RATE = 22050;
constexpr double AMPLITUDE = 0.25 * 32767;
constexpr int BUFFER_MS = 40; // small, so a tone starts without a noticeable delay
constexpr int LOWEST_HZ = 20;
constexpr int HIGHEST_HZ = 20000;

std::vector<std::int16_t> sineSamples(int frequencyHz, int durationMs) {
    // Samples are counted in std::size_t, so a long tone does not overflow int; 100 ms gives 2205.
    const auto count = static_cast<std::size_t>(RATE) * static_cast<std::size_t>(durationMs) / 1000;
    // Short ramps at both ends keep the tone from clicking.
    const std::size_t ramp = std::min<std::size_t>(RATE / 200, count / 4);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double gain = 1.0;
        // With fewer than four samples ramp is 0 and neither branch is taken, so nothing divides
        // by zero.
        if (i < ramp) {
            gain = static_cast<double>(i) / static_cast<double>(ramp);
        } else if (count - i <= ramp) {
            gain = static_cast<double>(count - i) / static_cast<double>(ramp);
        }
        const double phase = 2 * std::numbers::pi * frequencyHz * static_cast<double>(i) / RATE;
        samples[i] = static_cast<std::int16_t>(AMPLITUDE * gain * std::sin(phase));
    }
    return samples;
}

} // namespace

PulseTone::~PulseTone() {
    if (stream_ != nullptr) {
        pa_simple_free(stream_);
    }
}

bool PulseTone::connect() {
    if (!triedToConnect_) {
        // Set before the attempt, so a failed connection is not tried again at each tone, nor is
        // one that play() dropped.
        triedToConnect_ = true;
        const pa_sample_spec format{PA_SAMPLE_S16LE, RATE, 1};
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        // In bytes, two per sample: 22050 * 2 * 40 / 1000 = 1764. The fields set to -1 are left to
        // the server.
        buffer.tlength = static_cast<std::uint32_t>(RATE * 2 * BUFFER_MS / 1000);
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "VOCARINP", PA_STREAM_PLAYBACK, nullptr, "tone", &format,
                                nullptr, &buffer, &error);
    }
    return stream_ != nullptr;
}

void PulseTone::play(int frequencyHz, int durationMs) {
    if (durationMs <= 0) {
        return;
    }
    // connect() comes last, so a pitch out of range opens no stream and is just waited out below.
    if (frequencyHz >= LOWEST_HZ && frequencyHz <= HIGHEST_HZ && connect()) {
        const std::vector<std::int16_t> samples = sineSamples(frequencyHz, durationMs);
        int error = 0;
        if (pa_simple_write(stream_, samples.data(), samples.size() * sizeof(std::int16_t),
                            &error) == 0 &&
            pa_simple_drain(stream_, &error) == 0) {
            return;
        }
        pa_simple_free(stream_); // the server went away: stay silent from now on
        stream_ = nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
}
