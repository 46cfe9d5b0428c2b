// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Eight bytes of a word at a time: the common word, plain ASCII, is judged, upper-cased and
// copied whole instead of a byte at a time.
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

inline void store(char* at, std::uint64_t word) {
    std::memcpy(at, &word, sizeof word);
}

// Blanks in the bytes from the n-th (0..8) on.
inline std::uint64_t blanksFrom(std::size_t n) {
    return n >= 8 ? 0 : (EACH_BYTE * ' ') << (8 * n);
}

// The first n (0..8) bytes at `at` as the low bytes of a word, the rest 0, read with loads
// that overlap rather than past the n bytes.
inline std::uint64_t loadShort(const char* at, std::size_t n) {
    if (n == 8) {
        return load(at);
    }
    if (n >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, at, 4);
        std::memcpy(&last, at + n - 4, 4);
        return first | static_cast<std::uint64_t>(last) << (8 * (n - 4));
    }
    if (n == 0) {
        return 0;
    }
    const auto byte = [at](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(at[i]));
    };
    return byte(0) | byte(n / 2) << (8 * (n / 2)) | byte(n - 1) << (8 * (n - 1));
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

// a to z as A to Z, every other printable byte kept: the tutor's upper case in either code page.
inline std::uint64_t upperCasePrintable(std::uint64_t word) {
    const std::uint64_t fromSmallA = word + EACH_BYTE * (0x80 - 'a');     // high bit from 'a' on
    const std::uint64_t pastSmallZ = word + EACH_BYTE * (0x80 - 'z' - 1); // high bit past 'z'
    const std::uint64_t small = fromSmallA & ~pastSmallZ & HIGH_BITS;
    return word ^ (small >> 2); // 0x80 >> 2 is the 0x20 between the cases
}

} // namespace ascii_words
