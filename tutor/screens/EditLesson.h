// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

// Asks for a lesson number and walks every pair of that lesson in file order, letting the
// user keep, change or delete each one; every change is written at once.
void editLesson(Tutor& tutor);
