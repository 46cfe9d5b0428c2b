// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Base services: tone, wait and the local date and time.
#include "pm/PmTypes.h"

// A tone of frequency Hz for duration ms; returns when it has played. Without a sound server
// it waits the same time in silence.
ULONG DosBeep(ULONG frequency, ULONG durationMs);
ULONG DosSleep(ULONG durationMs);

struct DATETIME {
    unsigned char hours = 0;
    unsigned char minutes = 0;
    unsigned char seconds = 0;
    unsigned char hundredths = 0;
    unsigned char day = 0;
    unsigned char month = 0;
    USHORT year = 0;
};
ULONG DosGetDateTime(DATETIME* dateTime);
