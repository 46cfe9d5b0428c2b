// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameServices.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Records what the engine asks of the platform; the time of day and the monotonic clock are set
// by the test.
class FakeServices : public GameServices {
public:
    void StartGameTimer(int periodMs) override { TimerPeriods.push_back(periodMs); }
    void InvalidateClient() override {
        ++Repaints;
        ++WholeRepaints;
    }
    void InvalidateBoxes(std::span<const ScreenBox> boxes) override {
        ++Repaints;
        BoxCount = std::min(boxes.size(), Boxes.size());
        std::copy_n(boxes.begin(), BoxCount, Boxes.begin());
    }
    void Beep(int frequencyHz, int durationMs) override {
        Beeps.emplace_back(frequencyHz, durationMs);
    }
    TimeOfDay GetTimeOfDay() override { return Now; }
    void NoUsableWord() override { ++NoUsableWordCount; }
    void WordStartsFalling(int slot) override {
        ++StartedFalling;
        LastStartedFalling = slot;
    }
    std::int64_t MonotonicMs() override { return NowMs; }

    std::vector<int> TimerPeriods;
    int Repaints = 0;      // whole or in parts
    int WholeRepaints = 0; // of the whole client
    std::array<ScreenBox, 30>
        Boxes{}; // of the last repaint in parts; fixed, as play allocates nothing
    std::size_t BoxCount = 0;
    std::vector<std::pair<int, int>> Beeps; // frequency, duration
    TimeOfDay Now;
    int NoUsableWordCount = 0;
    int StartedFalling = 0; // counted, not listed: play allocates nothing
    int LastStartedFalling = -1;
    std::int64_t NowMs = 0;
};
