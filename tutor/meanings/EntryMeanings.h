// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The meanings that a FreeDict entry gives its headword, in its order and each once, from the
// entry's text (UTF-8): the first line is the headword and its pronunciation, each further line
// a sense, numbered ("2. ") when there are several. A sense lists its meanings separated by
// commas or semicolons, may carry labels in parentheses ("(bot.)"), which are left out, and
// ends at its first full stop or colon, after which come phrases and examples.
std::vector<std::string> entryMeanings(std::string_view text);
