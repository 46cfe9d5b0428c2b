// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <span>

// What the engine needs of the platform. The window layer implements it; tests record calls.

struct TimeOfDay {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int Hundredths = 0;
};

// A rectangle of the client in pixels, y upwards from the bottom; Right and Top lie outside it.
struct ScreenBox {
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
    int Top = 0;
};

class GameServices {
public:
    virtual ~GameServices() = default;
    // (Re)starts timer 1 of the client so that ticks arrive every periodMs from now on.
    virtual void StartGameTimer(int periodMs) = 0;
    // Marks the whole client for repainting after the current message.
    virtual void InvalidateClient() = 0;
    // Marks only these parts of the client for repainting after the current message: a tick
    // moves a few words, and repainting the rest of the client would cost for nothing. A
    // platform that cannot repaint parts repaints the whole client.
    virtual void InvalidateBoxes(std::span<const ScreenBox>) { InvalidateClient(); }
    // A tone; returns when it has played.
    virtual void Beep(int frequencyHz, int durationMs) = 0;
    virtual TimeOfDay GetTimeOfDay() = 0;
    // Milliseconds on a clock that never steps back, for the time between keystrokes; the time
    // of day can jump when the system clock is set. The real clock unless a test substitutes one.
    virtual std::int64_t MonotonicMs() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    }
    // The open word file holds no word that could ever fall (a search gave up, and a scan of the
    // whole file found none), so nothing falls until another file is opened. Told once per file
    // opened; never for a file that holds a usable word.
    virtual void NoUsableWord() = 0;
    // The word of Slots[slot] has just started to fall, to be said where words are spoken.
    // Told during the tick; whatever it starts must not make the tick wait.
    virtual void WordStartsFalling(int /*slot*/) {}
};
