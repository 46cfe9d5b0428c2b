// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/TonePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <pulse/simple.h>
#include <vector>

namespace {

constexpr std::uint32_t SampleRate = 44100;
// The server's default buffering is about two seconds, and draining waits for all of it; a
// short buffer lets each tone start and end when it should.
constexpr std::uint32_t BufferMs = 20;

// A sine of the given length with short fades, so that the tone starts and ends cleanly.
std::vector<std::int16_t> sineSamples(int frequencyHz, int durationMs, double level) {
    const std::size_t count = std::size_t{SampleRate} * static_cast<std::size_t>(durationMs) / 1000;
    const std::size_t fade = std::min<std::size_t>(count / 4, SampleRate / 500);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double gain = level;
        if (fade > 0 && i < fade)
            gain *= static_cast<double>(i) / static_cast<double>(fade);
        if (fade > 0 && count - i <= fade)
            gain *= static_cast<double>(count - i - 1) / static_cast<double>(fade);
        const double phase = 2 * std::numbers::pi * frequencyHz * static_cast<double>(i) /
                             static_cast<double>(SampleRate);
        samples[i] = static_cast<std::int16_t>(32767 * gain * std::sin(phase));
    }
    return samples;
}

} // namespace

// The four calls of the simple API, from the library loaded at the first tone.
struct TonePlayer::Functions {
    SharedLibrary library{"libpulse-simple.so.0", "sound"};
    decltype(pa_simple_new)* open = library.function<decltype(pa_simple_new)>("pa_simple_new");
    decltype(pa_simple_write)* write =
        library.function<decltype(pa_simple_write)>("pa_simple_write");
    decltype(pa_simple_drain)* drain =
        library.function<decltype(pa_simple_drain)>("pa_simple_drain");
    decltype(pa_simple_free)* free = library.function<decltype(pa_simple_free)>("pa_simple_free");

    bool complete() const { return open && write && drain && free; }
};

TonePlayer::TonePlayer(std::string programName, double level)
    : programName_(std::move(programName)), level_(level) {}

TonePlayer::~TonePlayer() {
    if (stream_ != nullptr)
        functions_->free(stream_);
}

bool TonePlayer::connect() {
    if (stream_ != nullptr || failed_)
        return stream_ != nullptr;
    functions_ = std::make_unique<Functions>();
    failed_ = true;
    if (!functions_->complete())
        return false;
    const pa_sample_spec format{PA_SAMPLE_S16LE, SampleRate, 1};
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = SampleRate * sizeof(std::int16_t) * BufferMs / 1000;
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ =
        functions_->open(nullptr, programName_.empty() ? nullptr : programName_.c_str(),
                         PA_STREAM_PLAYBACK, nullptr, "beep", &format, nullptr, &buffer, &error);
    failed_ = stream_ == nullptr;
    return !failed_;
}

bool TonePlayer::play(int frequencyHz, int durationMs) {
    if (durationMs <= 0 || !connect())
        return false;
    const std::vector<std::int16_t> samples = sineSamples(frequencyHz, durationMs, level_);
    int error = 0;
    if (functions_->write(stream_, samples.data(), samples.size() * sizeof samples[0], &error) ==
            0 &&
        functions_->drain(stream_, &error) == 0)
        return true;
    functions_->free(stream_); // the server went away: silent from now on
    stream_ = nullptr;
    failed_ = true;
    return false;
}
