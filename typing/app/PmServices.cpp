#include "PmServices.h"

void PmServices::StartGameTimer(int periodMs) {
    WinStartTimer(handles_.hab, handles_.hwndClient, 1, static_cast<ULONG>(periodMs));
}

void PmServices::InvalidateClient() {
    WinInvalidateRect(handles_.hwndClient, nullptr, FALSE);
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
