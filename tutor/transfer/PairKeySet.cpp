// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairKeySet.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>
#include <utility>

namespace {

bool isEmpty(const PairKey& slot) {
    return slot[0] == 0;
}

} // namespace

std::size_t PairKeySet::slotOf(const PairKey& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}({key.data(), key.size()}) & mask;
    while (!isEmpty(slots_[slot]) && slots_[slot] != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

bool PairKeySet::insert(const PairKey& key) {
    if (2 * (size_ + 1) > slots_.size()) {
        rehash(std::max<std::size_t>(16, 2 * slots_.size()));
    }
    PairKey& slot = slots_[slotOf(key)];
    if (!isEmpty(slot)) {
        return false;
    }
    slot = key;
    ++size_;
    return true;
}

bool PairKeySet::contains(const PairKey& key) const {
    return !slots_.empty() && !isEmpty(slots_[slotOf(key)]);
}

void PairKeySet::reserve(std::size_t keys) {
    if (2 * keys > slots_.size()) {
        rehash(std::bit_ceil(2 * keys));
    }
}

void PairKeySet::rehash(std::size_t slots) {
    const std::vector<PairKey> old = std::exchange(slots_, std::vector<PairKey>(slots));
    for (const PairKey& key : old) {
        if (!isEmpty(key)) {
            slots_[slotOf(key)] = key;
        }
    }
}
