// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform services with beeps and waits recorded instead of made, and a clock a test may
// fix; the timer and repaints are the real window's.
#include "app/PmServices.h"

#include <optional>
#include <string>
#include <vector>

class RecordingServices : public PlatformServices {
public:
    explicit RecordingServices(const WindowHandles& handles) : real_(handles) {}

    void StartGameTimer(int periodMs) override;
    void InvalidateClient() override { real_.InvalidateClient(); }
    void InvalidateBoxes(std::span<const ScreenBox> boxes) override {
        real_.InvalidateBoxes(boxes);
    }
    void Beep(int frequencyHz, int durationMs) override;
    TimeOfDay GetTimeOfDay() override { return FixedTime ? *FixedTime : real_.GetTimeOfDay(); }
    void Sleep(int durationMs) override;
    void NoUsableWord() override { real_.NoUsableWord(); }
    void WordStartsFalling(int slot) override { real_.WordStartsFalling(slot); }
    std::string LocalDateTime() override { return FixedDateTime; }

    std::optional<TimeOfDay> FixedTime;
    std::string FixedDateTime = "2026-12-16 20:00:00";
    // Beeps as "beep 1000/100", waits as "sleep 2000", message boxes as "box <title>", timer
    // starts as "timer 700", in the order they happened.
    std::vector<std::string> Events;

private:
    PmServices real_;
};
