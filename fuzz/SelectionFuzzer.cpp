// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// expandSelection over arbitrary selections: the list always has its commas at both ends and no
// dash left, and stays small enough for the menu to go on at once.
#include "text/Selection.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view selection(reinterpret_cast<const char*>(data), size);
    const std::string wanted = expandSelection(selection);
    if (wanted.size() < 2 || wanted.front() != ',' || wanted.back() != ',')
        std::abort();
    if (wanted.find('-') != std::string::npos)
        std::abort();
    // Every dash may add at most the lessons 0..100; nothing else grows the text.
    if (wanted.size() > 2 + size + (size + 1) * 4 * 101)
        std::abort();
    return 0;
}
