#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The code point of strict UTF-8 that starts at pos, moving pos past it; nothing for a
// truncated or overlong sequence, a surrogate, or a value past U+10FFFF.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos);
