#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code points of strict UTF-8: nothing for a truncated or overlong sequence, a surrogate,
// or a value past U+10FFFF.
std::optional<std::u32string> decodeUtf8(std::string_view text);
