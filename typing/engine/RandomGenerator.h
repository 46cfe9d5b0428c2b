// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The game's one random generator, a linear congruential generator whose sequence is part of
// the game's behaviour: seed 1 gives 16838, 5758, 10113, ...
class RandomGenerator {
public:
    void Seed(std::uint32_t seed) { State = seed; }

    // 0..32767: bits 16 to 30 of the new state.
    int Next() {
        State = State * 1103515245u + 12345u; // wraps modulo 2^32 by unsigned arithmetic
        return static_cast<int>((State >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t State = 1;
};
