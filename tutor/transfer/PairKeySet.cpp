// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairKeySet.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

namespace {

// Finds keys by open addressing: the low bits of a hash choose the first slot, and the search
// steps on, wrapping round, to a match or an empty slot. Insertion, lookup and rehashing share
// that search, which ends only because a slot is always free.
std::uint64_t hashOf(const PairKey& key) {
    return std::hash<std::string_view>{}({key.data(), key.size()});
}

std::uint32_t checkOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

std::size_t PairKeySet::slotOf(const PairKey& key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot].entry != 0; slot = (slot + 1) & mask) {
        if (slots_[slot].check == checkOf(hash) && keys_[slots_[slot].entry - 1] == key) {
            break;
        }
    }
    return slot;
}

bool PairKeySet::insert(const PairKey& key) {
    // Growing comes before the search, since a rehash moves every slot. With 16 slots the ninth
    // insertion gives 18 > 16 and doubles the table, even if its key proves a duplicate.
    if (2 * (keys_.size() + 1) > slots_.size()) {
        rehash(std::max<std::size_t>(16, 2 * slots_.size()));
    }
    const std::uint64_t hash = hashOf(key);
    Slot& slot = slots_[slotOf(key, hash)];
    if (slot.entry != 0) {
        return false;
    }
    keys_.push_back(key);
    slot = {static_cast<std::uint32_t>(keys_.size()), checkOf(hash)};
    return true;
}

bool PairKeySet::contains(const PairKey& key) const {
    return !slots_.empty() && slots_[slotOf(key, hashOf(key))].entry != 0;
}

void PairKeySet::reserve(std::size_t keys) {
    keys_.reserve(keys);
    if (2 * keys > slots_.size()) {
        // The mask in slotOf needs a power of two: 5 keys ask for 10 slots and get 16.
        rehash(std::bit_ceil(2 * keys));
    }
}

void PairKeySet::rehash(std::size_t slots) {
    slots_.assign(slots, Slot{});
    for (std::size_t n = 0; n < keys_.size(); ++n) {
        const std::uint64_t hash = hashOf(keys_[n]);
        slots_[slotOf(keys_[n], hash)] = {static_cast<std::uint32_t>(n + 1), checkOf(hash)};
    }
}
