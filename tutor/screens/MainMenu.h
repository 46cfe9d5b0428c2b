// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

// The program: title screen, then keys, then the chosen activity, then the title screen
// again. Never returns: Quit ends the program through Console::endProgram().
[[noreturn]] void mainMenu(Tutor& tutor);

// Builds the title screen from nothing: reopens the dictionary and lists its lessons.
void buildTitleScreen(Tutor& tutor);

// The function keys type the letters of the code page's soft keys, shown on the soft-key line.
void setUpSoftKeys(Console& console);
