#include "PairIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Eight bytes at a time, each word mixed in by a multiply.
std::uint64_t hashOf(const std::array<char, 33>& key) {
    std::uint64_t hash = static_cast<unsigned char>(key[0]);
    for (std::size_t at = 1; at < key.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, 8);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    // A multiply carries only upwards: mix the high bits into the low ones the table uses.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 33);
}

} // namespace

bool PairIndex::insert(int lesson, std::string_view turkishField, std::string_view englishField) {
    Key key{};
    key[0] = static_cast<char>(lesson);
    std::memcpy(key.data() + 1, turkishField.data(),
                std::min<std::size_t>(16, turkishField.size()));
    std::memcpy(key.data() + 17, englishField.data(),
                std::min<std::size_t>(16, englishField.size()));
    if ((size_ + 1) * 2 > slots_.size()) {
        grow((size_ + 1) * 4);
    }
    if (!place(key)) {
        return false;
    }
    ++size_;
    return true;
}

// Linear probing in a table at most half full.
bool PairIndex::place(const Key& key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
        if (slots_[at][0] == 0) {
            slots_[at] = key;
            return true;
        }
        if (slots_[at] == key) {
            return false;
        }
    }
}

void PairIndex::grow(std::size_t atLeast) {
    std::size_t capacity = std::max<std::size_t>(64, slots_.size());
    while (capacity < atLeast) {
        capacity *= 2;
    }
    std::vector<Key> old(capacity);
    old.swap(slots_);
    for (const Key& key : old) {
        if (key[0] != 0) {
            place(key);
        }
    }
}
