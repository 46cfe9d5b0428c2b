// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Tone, wait and clock of the base services.
#include "pm/PmDos.h"
#include "pm/ProgramName.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <pulse/simple.h>
#include <thread>
#include <vector>

namespace {

constexpr int SampleRate = 44100;

// One playback stream, opened at the first beep and kept. A failed open (no sound server) is
// remembered, and beeps then wait in silence for their duration.
class ToneOutput {
public:
    ~ToneOutput() {
        if (stream_)
            pa_simple_free(stream_);
    }

    bool Play(ULONG frequency, ULONG durationMs) {
        if (!Open())
            return false;
        const std::vector<std::int16_t> samples = Tone(frequency, durationMs);
        int error = 0;
        if (pa_simple_write(stream_, samples.data(), samples.size() * sizeof samples[0], &error) <
                0 ||
            pa_simple_drain(stream_, &error) < 0) {
            pa_simple_free(stream_);
            stream_ = nullptr;
            return false;
        }
        return true;
    }

private:
    bool Open() {
        if (stream_ || failed_)
            return stream_ != nullptr;
        const pa_sample_spec format{PA_SAMPLE_S16LE, SampleRate, 1};
        // The default buffering is about two seconds, and draining waits for all of it.
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(20'000, &format));
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        // Without a name of the program's, the sound server takes the executable's.
        const std::string& name = pm::ProgramName();
        stream_ = pa_simple_new(nullptr, name.empty() ? nullptr : name.c_str(), PA_STREAM_PLAYBACK,
                                nullptr, "beep", &format, nullptr, &attributes, &error);
        failed_ = stream_ == nullptr;
        return !failed_;
    }

    // A sine of the given length with short fades, so that the tone starts and ends cleanly.
    static std::vector<std::int16_t> Tone(ULONG frequency, ULONG durationMs) {
        const std::size_t count = static_cast<std::size_t>(SampleRate) * durationMs / 1000;
        const std::size_t fade = std::min<std::size_t>(count / 4, SampleRate / 500);
        std::vector<std::int16_t> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            double level = 0.4;
            if (fade > 0 && i < fade)
                level *= static_cast<double>(i) / fade;
            if (fade > 0 && count - i <= fade)
                level *= static_cast<double>(count - i - 1) / fade;
            const double phase = 2 * std::numbers::pi * frequency * i / SampleRate;
            samples[i] = static_cast<std::int16_t>(32767 * level * std::sin(phase));
        }
        return samples;
    }

    pa_simple* stream_ = nullptr;
    bool failed_ = false;
};

} // namespace

ULONG DosBeep(ULONG frequency, ULONG durationMs) {
    static ToneOutput output;
    const auto start = std::chrono::steady_clock::now();
    if (frequency < 37 || frequency > 32767)
        return 395; // not a frequency the call takes
    if (!output.Play(frequency, durationMs))
        std::this_thread::sleep_until(start + std::chrono::milliseconds(durationMs));
    return 0;
}

ULONG DosSleep(ULONG durationMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
    return 0;
}

ULONG DosGetDateTime(DATETIME* dateTime) {
    if (!dateTime)
        return 87;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    dateTime->hours = static_cast<unsigned char>(local.tm_hour);
    dateTime->minutes = static_cast<unsigned char>(local.tm_min);
    dateTime->seconds = static_cast<unsigned char>(local.tm_sec);
    dateTime->hundredths = static_cast<unsigned char>(now.tv_nsec / 10'000'000);
    dateTime->day = static_cast<unsigned char>(local.tm_mday);
    dateTime->month = static_cast<unsigned char>(local.tm_mon + 1);
    dateTime->year = static_cast<USHORT>(local.tm_year + 1900);
    return 0;
}
