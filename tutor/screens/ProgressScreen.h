// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Progress at a glance: per lesson, the cards new, learning and known, those due today, and the
// reviews due on each of the next seven days.
#include "screens/Tutor.h"

// Reads the open dictionary and its review log and shows the table, a page of lessons at a
// time; a key shows the next page, Esc or the last page's key goes back.
void showProgress(Tutor& tutor);
