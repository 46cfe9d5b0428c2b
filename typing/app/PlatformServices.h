// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameServices.h"

#include <string>

// What the window code needs of the platform beyond the engine's needs: the wait before a
// warning and the date of a finished game. Tests substitute a recorder for the whole of it.
class PlatformServices : public GameServices {
public:
    virtual void Sleep(int durationMs) = 0;
    // Local date and time as "YYYY-MM-DD HH:MM:SS".
    virtual std::string LocalDateTime() = 0;
};
