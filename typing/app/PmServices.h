// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/PlatformServices.h"
#include "pm/Pm.h"

// The handles of the program's window system, 0 until made.
struct WindowHandles {
    HAB hab = 0;
    HMQ hmq = 0;
    HWND hwndFrame = 0;
    HWND hwndClient = 0;
    HWND hwndMenu = 0;
};

// Posted to the client when the word file gives no usable word, so that the warning is shown
// after the tick that found it rather than inside it.
inline constexpr ULONG WM_NOUSABLEWORD = 0x1001;
// mp1: the slot whose word started to fall, to be said after the tick.
inline constexpr ULONG WM_WORDFALLS = 0x1003;

// The platform services on our window-system layer: the game timer is timer 1 of the client.
class PmServices : public PlatformServices {
public:
    explicit PmServices(const WindowHandles& handles) : handles_(handles) {}

    void StartGameTimer(int periodMs) override;
    void InvalidateClient() override;
    void InvalidateBoxes(std::span<const ScreenBox> boxes) override;
    void Beep(int frequencyHz, int durationMs) override;
    TimeOfDay GetTimeOfDay() override;
    void Sleep(int durationMs) override;
    void NoUsableWord() override;
    void WordStartsFalling(int slot) override;
    std::string LocalDateTime() override;

private:
    const WindowHandles& handles_;
};
