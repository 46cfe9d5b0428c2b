// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// A word (UTF-8, in capitals as the programs keep words) as a speech synthesiser should read
// it: in small letters, and its alternatives ("DOG/HOUND") as a list. I becomes ı when
// dotlessCapitalI, for Turkish written with İ apart from I; else i, as code page 437 and
// English write it.
std::string spokenText(std::string_view word, bool dotlessCapitalI);
