// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PmServices.h"

#include <ctime>

// Carries out the engine's and the window code's requests as window-system, DOS and C library
// calls. Window requests go to the client through handles_, a reference read at each call, so this
// object can be made before the window exists. Word events are posted, not sent, and come back
// later through the message loop.
void PmServices::StartGameTimer(int periodMs) {
    WinStartTimer(handles_.hab, handles_.hwndClient, 1, static_cast<ULONG>(periodMs));
}

void PmServices::InvalidateClient() {
    WinInvalidateRect(handles_.hwndClient, nullptr, FALSE);
}

void PmServices::InvalidateBoxes(std::span<const ScreenBox> boxes) {
    for (const ScreenBox& box : boxes) {
        const RECTL rect{box.Left, box.Bottom, box.Right, box.Top};
        WinInvalidateRect(handles_.hwndClient, &rect, FALSE);
    }
}

void PmServices::Beep(int frequencyHz, int durationMs) {
    DosBeep(static_cast<ULONG>(frequencyHz), static_cast<ULONG>(durationMs));
}

TimeOfDay PmServices::GetTimeOfDay() {
    DATETIME now;
    DosGetDateTime(&now);
    return TimeOfDay{now.hours, now.minutes, now.seconds, now.hundredths};
}

void PmServices::Sleep(int durationMs) {
    DosSleep(static_cast<ULONG>(durationMs));
}

void PmServices::NoUsableWord() {
    WinPostMsg(handles_.hwndClient, WM_NOUSABLEWORD, 0, 0);
}

void PmServices::WordStartsFalling(int slot) {
    WinPostMsg(handles_.hwndClient, WM_WORDFALLS, static_cast<MPARAM>(slot), 0);
}

// localtime_r fills our own struct, not one shared by the process. A four-digit year gives 19
// characters and the closing null, well within 32.
std::string PmServices::LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
