// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Numbers as the review files store them (little-endian, whatever the machine), and the bit
// mixing their checks are made of.
#include <bit>
#include <cstdint>
#include <cstring>

inline void putLittle(char* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// BYTES little-endian bytes as a number.
template <int BYTES> std::uint64_t getLittle(const char* in) {
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, in, BYTES); // the bytes are the number already
    } else {
        for (int i = 0; i < BYTES; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
        }
    }
    return value;
}

// A finalizer that spreads every input bit over the whole word.
inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x;
}
