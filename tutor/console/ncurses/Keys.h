#pragma once

#include "console/Terminal.h"

#include <optional>

// The special key behind a curses key code, if the tutor knows it.
std::optional<SpecialKey> specialKeyFor(int cursesKey);
