// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/PulseSamples.h"

#include "system/SharedLibrary.h"

#include <pulse/simple.h>

namespace {

// The server's default buffering is about two seconds; a word should start at once.
constexpr std::uint32_t SPEECH_BUFFER_MS = 40;

} // namespace

// Plays 16-bit mono samples through PulseAudio's simple API, whose functions are looked up at the
// first attempt to connect. Each play() goes through connect(), which keeps the open stream while
// the sample rate stays the same and replaces it when the rate changes. A failed connection or
// write sets a flag that is never cleared afterwards, so later calls return false at once instead
// of trying the server again.
struct PulseSamples::Functions {
    // Must stay the first member: members are initialised in order, and the pointers below are
    // looked up through it.
    SharedLibrary library{"libpulse-simple.so.0", "sound"};
    decltype(pa_simple_new)* open = library.function<decltype(pa_simple_new)>("pa_simple_new");
    decltype(pa_simple_write)* write =
        library.function<decltype(pa_simple_write)>("pa_simple_write");
    decltype(pa_simple_drain)* drain =
        library.function<decltype(pa_simple_drain)>("pa_simple_drain");
    decltype(pa_simple_free)* free = library.function<decltype(pa_simple_free)>("pa_simple_free");

    bool complete() const { return open && write && drain && free; }
};

PulseSamples::PulseSamples(std::string programName) : programName_(std::move(programName)) {}

PulseSamples::~PulseSamples() {
    // A stream exists only after complete() held, so free can be called here.
    if (stream_ != nullptr) {
        functions_->free(stream_);
    }
}

bool PulseSamples::connect(int sampleRate) {
    if (stream_ != nullptr && sampleRate == sampleRate_) {
        return true;
    }
    if (failed_) {
        return false;
    }
    if (!functions_) {
        functions_ = std::make_unique<Functions>();
    }
    if (stream_ != nullptr) {
        functions_->free(stream_);
        stream_ = nullptr;
    }
    // Set ahead of the attempt so that the early return below leaves it set; only a successful
    // open clears it.
    failed_ = true;
    if (!functions_->complete() || sampleRate <= 0) {
        return false;
    }
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const pa_sample_spec format{PA_SAMPLE_S16LE, rate, 1};
    pa_buffer_attr buffer{};
    // The value -1 leaves a field to the server's default; only tlength is chosen here.
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // In bytes: at 22050 Hz, 22050 * 2 * 40 / 1000 = 1764, which is 882 samples or 40 ms.
    buffer.tlength =
        rate * static_cast<std::uint32_t>(sizeof(std::int16_t)) * SPEECH_BUFFER_MS / 1000;
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ = functions_->open(nullptr, programName_.c_str(), PA_STREAM_PLAYBACK, nullptr, "speech",
                               &format, nullptr, &buffer, &error);
    failed_ = stream_ == nullptr;
    sampleRate_ = sampleRate;
    return !failed_;
}

bool PulseSamples::play(std::span<const std::int16_t> samples, int sampleRate) {
    if (!connect(sampleRate)) {
        return false;
    }
    int error = 0;
    if (functions_->write(stream_, samples.data(), samples.size_bytes(), &error) == 0) {
        return true;
    }
    functions_->free(stream_); // the server went away: silent from now on
    stream_ = nullptr;
    failed_ = true;
    return false;
}

void PulseSamples::finish() {
    int error = 0;
    if (stream_ != nullptr) {
        // Blocks until the samples already written have been played.
        functions_->drain(stream_, &error);
    }
}
