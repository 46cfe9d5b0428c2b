// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"

#include <optional>

// The special key behind a curses key code, if the tutor knows it.
std::optional<SpecialKey> specialKeyFor(int cursesKey);
