// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// CPU used by the window program while a game runs at 300 ms with eight words falling.
// Goal: under 2 % of one core.
#include "WindowBenchSupport.h"
#include "app/Commands.h"
#include "app/Program.h"

#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main() {
    UseOffscreenPlatform();
    const auto words = MakeWordFile();
    WindowHandles handles;
    TimingServices services(handles);
    Program program(handles, services, words.string());
    program.StartUp();
    GameState& game = program.Game;
    WinSendMsg(handles.hwndClient, WM_COMMAND, IDM_HARD, 0);
    // Eight words spread over the height: as one lands, the next tick brings a new one, and
    // never fewer than four fall, so the period stays 300 ms.
    game.MaxOnScreen = 8;
    const char* texts[] = {"keyboard", "letters",  "window", "typewriter",
                           "practice", "alphabet", "melody", "garden"};
    for (int i = 0; i < 8; ++i) {
        WordSlot& slot = game.Slots[static_cast<std::size_t>(i)];
        std::snprintf(slot.Text.data(), SlotTextSize, "%s", texts[i]);
        slot.X = 20 + 60 * i;
        slot.Y = game.ClientHeight - 1 - i * game.ClientHeight / 8;
    }
    game.OnScreen = 8;

    constexpr int RunMs = 6000;
    QTimer::singleShot(RunMs, [&] { WinPostMsg(handles.hwndClient, WM_CLOSE, 0, 0); });
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = BenchClock::now();
    program.MessageLoop();
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(BenchClock::now() - wallBefore).count();
    const int onScreen = game.OnScreen;
    const int period = game.TickPeriod;
    program.ShutDown();
    std::filesystem::remove(words);

    const double percent = 100.0 * cpu / wall;
    std::printf("%zu ticks at %d ms with %d words falling: %.3f s CPU in %.2f s = %.2f %% of a "
                "core -> %s\n",
                services.Ticks.size(), period, onScreen, cpu, wall, percent,
                percent < 2.0 ? "ok" : "MISSED");
    return percent < 2.0 ? 0 : 1;
}
