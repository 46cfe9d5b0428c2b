// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Gives the program the character set of the user's locale, for the terminal's text: a plain C
// or POSIX locale that names no character set, which says nothing about the terminal, is taken
// as UTF-8, as today's terminals speak it. Numbers keep their point whatever the locale says.
void setUpLocale();
