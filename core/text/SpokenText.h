// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/CodePage.h"
#include "text/Text.h"

#include <string>
#include <string_view>

// A stored word (code page bytes, upper case, blank-filled) as a speech synthesiser should read
// it: UTF-8 in small letters, the Turkish way for a Turkish word (I is ı and İ is i with 857;
// 437, which has no İ, writes i as I), alternatives ("DOG/HOUND") as a list.
std::string spokenText(std::string_view stored, CodePage page, Language language);
