// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Tone, wait and clock of the base services.
#include "pm/PmDos.h"
#include "pm/ProgramName.h"
#include "system/TonePlayer.h"

#include <chrono>
#include <ctime>
#include <thread>

ULONG DosBeep(ULONG frequency, ULONG durationMs) {
    static TonePlayer output(pm::ProgramName(), 0.4);
    if (frequency < 37 || frequency > 32767)
        return 395; // not a frequency the call takes
    output.play(static_cast<int>(frequency), static_cast<int>(durationMs));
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
