// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A set of pair keys for an import, which looks up every record of a dictionary and every row
// of its input. The keys lie in one array in the order inserted; a table of small slots, probed
// in turn, leads to them. A search mostly stays within the table, half the size of the
// keys, and touches a key only where part of its hash matches: a node per key would cost
// each search two or three cache misses and each key an allocation.
#include "text/PairKey.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PairKeySet {
public:
    // True when the key was not there yet.
    bool insert(const PairKey& key);
    bool contains(const PairKey& key) const;
    // Room for this many keys without growing.
    void reserve(std::size_t keys);

private:
    struct Slot {
        std::uint32_t entry = 0; // 1 + the key's place in keys_; 0 for an empty slot
        std::uint32_t check = 0; // the upper half of the key's hash
    };
    // The slot that leads to key, or the empty slot where it belongs.
    std::size_t slotOf(const PairKey& key, std::uint64_t hash) const;
    void rehash(std::size_t slots);

    std::vector<PairKey> keys_;
    std::vector<Slot> slots_; // a power of two of them, at most half in use
};
