// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Eight bytes of a record field at a time: the export judges the common word, plain ASCII, and
// copies it whole instead of a byte at a time, which takes a sixth of the export's time off.
#include <cstdint>
#include <cstring>

namespace ascii_words {

inline constexpr std::uint64_t EACH_BYTE = 0x0101010101010101ULL;
inline constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

inline std::uint64_t load(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The high bit of each byte of word that is not 0.
inline std::uint64_t nonZeroBytes(std::uint64_t word) {
    return (((word & ~HIGH_BITS) + ~HIGH_BITS) | word) & HIGH_BITS;
}

// The high bit of each byte of word that is not byte.
inline std::uint64_t bytesOtherThan(std::uint64_t word, char byte) {
    return nonZeroBytes(word ^ (EACH_BYTE * static_cast<unsigned char>(byte)));
}

inline bool hasByte(std::uint64_t word, char byte) {
    return bytesOtherThan(word, byte) != HIGH_BITS;
}

// The high bit of each byte outside 0x20..0x7E, and perhaps of some above the lowest of them:
// a borrow or carry only runs upwards, so the lowest bit set is always a true one.
inline std::uint64_t unprintableBytes(std::uint64_t word) {
    const std::uint64_t below = (word - EACH_BYTE * 0x20) & ~word & HIGH_BITS;
    const std::uint64_t above = ((word + EACH_BYTE) | word) & HIGH_BITS;
    return below | above;
}

// Every byte from 0x20 to 0x7E: its own glyph in either code page.
inline bool isPrintable(std::uint64_t word) {
    return unprintableBytes(word) == 0;
}

} // namespace ascii_words
