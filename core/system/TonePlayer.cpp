// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/TonePlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t SampleRate = 44100;
// Tones are short: a shorter buffer than speech's keeps each within a few milliseconds.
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

TonePlayer::TonePlayer(std::string programName, double level)
    : output_(std::move(programName), "beep", BufferMs), level_(level) {}

void TonePlayer::play(int frequencyHz, int durationMs) {
    if (durationMs <= 0)
        return;
    const auto start = std::chrono::steady_clock::now();
    if (output_.play(sineSamples(frequencyHz, durationMs, level_), static_cast<int>(SampleRate)))
        output_.finish();
    else
        std::this_thread::sleep_until(start + std::chrono::milliseconds(durationMs));
}
