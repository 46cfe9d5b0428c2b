// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A message broken into lines of at most a width, between words. A word too long for a line,
// a path as a rule, is broken after a '/'; a part of it too long even so is shortened in the
// middle ("..."), so that no word is ever cut where a reader would not look for it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> wrapText(std::string_view text, std::size_t width);
