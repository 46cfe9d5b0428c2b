// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

// Lists each lesson field of the freshly opened dictionary once, in order of first appearance,
// one per print zone from the cursor on, and sets seenLessons and listedLessons. When the
// fields would run past row 19 into the command lines, the lesson numbers are listed in
// ascending order instead, each run of consecutive numbers as one range such as 1-12, which
// always fits. With no lesson at all, the area says how to begin.
void scanLessons(Tutor& tutor);
