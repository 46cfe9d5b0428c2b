// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the window benchmarks: a word file, the platform services with beeps silenced and
// ticks timed, and the figures of a series of intervals.
#include "app/PmServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using BenchClock = std::chrono::steady_clock;

inline void UseOffscreenPlatform() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

inline std::filesystem::path MakeWordFile() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("klavirun-bench-" + std::to_string(getpid()) + ".dat");
    std::ofstream out(path);
    for (int line = 0; line < 200; ++line)
        out << "keyboard letters window typewriter practice alphabet melody garden falling "
               "journey picture weather\n";
    return path;
}

// Every tick of the game asks for a repaint; its time is the tick's time.
class TimingServices : public PmServices {
public:
    explicit TimingServices(const WindowHandles& handles)
        : PmServices(handles), handles_(handles) {}
    void InvalidateClient() override {
        PmServices::InvalidateClient();
        Tick();
    }
    void InvalidateBoxes(std::span<const ScreenBox> boxes) override {
        PmServices::InvalidateBoxes(boxes);
        Tick();
    }
    void Beep(int, int) override {}
    void Sleep(int) override {}

    std::vector<BenchClock::time_point> Ticks;
    std::size_t StopAfter = 0; // ticks after which the window is closed

private:
    void Tick() {
        Ticks.push_back(BenchClock::now());
        if (StopAfter && Ticks.size() >= StopAfter)
            WinPostMsg(handles_.hwndClient, WM_CLOSE, 0, 0);
    }

    const WindowHandles& handles_;
};

struct IntervalFigures {
    double MeanMs = 0;
    double P50DeviationMs = 0;
    double P99DeviationMs = 0;
    double MaxDeviationMs = 0;
};

inline IntervalFigures Figures(const std::vector<BenchClock::time_point>& ticks, double periodMs) {
    std::vector<double> deviations;
    double sum = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double ms =
            std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count();
        sum += ms;
        deviations.push_back(std::abs(ms - periodMs));
    }
    std::sort(deviations.begin(), deviations.end());
    IntervalFigures figures;
    figures.MeanMs = sum / static_cast<double>(deviations.size());
    const auto at = [&](double share) {
        return deviations[static_cast<std::size_t>(
                              std::ceil(share * static_cast<double>(deviations.size()))) -
                          1];
    };
    figures.P50DeviationMs = at(0.5);
    figures.P99DeviationMs = at(0.99);
    figures.MaxDeviationMs = deviations.back();
    return figures;
}
