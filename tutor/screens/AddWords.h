// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

// Asks for a lesson number, then for word pairs until a blank Turkish word, appending each
// pair after the last record of the open dictionary as soon as it is typed.
void addWords(Tutor& tutor);
