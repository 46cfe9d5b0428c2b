// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A set of pair keys held in one array, searched by linear probing: an import looks up every
// record of a dictionary and every row of its input, and one array beside a node per key spares
// each search the two or three cache misses and each key its allocation.
#include "text/PairKey.h"

#include <cstddef>
#include <vector>

class PairKeySet {
public:
    // Every key's first byte, its lesson (1..99), is not zero: a zero marks an empty slot.
    // True when the key was not there yet.
    bool insert(const PairKey& key);
    bool contains(const PairKey& key) const;
    // Room for this many keys without growing.
    void reserve(std::size_t keys);

private:
    // The slot holding key, or the empty slot where it belongs.
    std::size_t slotOf(const PairKey& key) const;
    void rehash(std::size_t slots);

    std::vector<PairKey> slots_; // a power of two of them, at most half in use
    std::size_t size_ = 0;
};
