// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A key as the program reads it: one byte, or an extended key (0 and a scan code).
struct ConsoleKey {
    bool extended = false;
    unsigned char code = 0;
};
