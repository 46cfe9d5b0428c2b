#include "transfer/PairIndex.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t KEY_FIELD = PairIndex::Field::extent; // a word's bytes in a key

// Each word of eight bytes multiplied by a constant of its own, side by side rather than one
// after the other, so that a hash costs one multiply's wait and not five. Read from the fields
// where they lie rather than from a key just written byte by byte, whose words the processor
// would wait for.
std::uint64_t hashOf(char lesson, const char* turkish, const char* english) {
    constexpr std::array<std::uint64_t, 4> FACTORS = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL,
                                                      0x165667B19E3779F9ULL, 0xD6E8FEB86659FD93ULL};
    const std::array<const char*, 4> words = {turkish, turkish + 8, english, english + 8};
    std::uint64_t hash = static_cast<unsigned char>(lesson);
    for (std::size_t n = 0; n < words.size(); ++n) {
        std::uint64_t word = 0;
        std::memcpy(&word, words[n], 8);
        hash ^= (word ^ (word >> 31)) * FACTORS[n];
    }
    // A multiply carries only upwards: mix the high bits into the low ones the table uses.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 33);
}

std::uint64_t hashOf(const std::array<char, 33>& key) {
    return hashOf(key[0], key.data() + 1, key.data() + 1 + KEY_FIELD);
}

// Four words and the lesson at once, where a comparison of the arrays would call memcmp.
bool sameKey(const std::array<char, 33>& a, const std::array<char, 33>& b) {
    std::uint64_t differ = static_cast<unsigned char>(a[0] ^ b[0]);
    for (std::size_t at = 1; at < a.size(); at += 8) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, a.data() + at, 8);
        std::memcpy(&right, b.data() + at, 8);
        differ |= left ^ right;
    }
    return differ == 0;
}

std::uint64_t tagOf(std::uint64_t hash) {
    return hash >> 32;
}

} // namespace

// In place, as the inserter keeps its waiting pairs: a key is written once, not copied.
void PairIndex::prepare(Prepared& pair, int lesson, Field turkish, Field english) const {
    Key& key = pair.key;
    key[0] = static_cast<char>(lesson);
    std::memcpy(key.data() + 1, turkish.data(), KEY_FIELD);
    std::memcpy(key.data() + 1 + KEY_FIELD, english.data(), KEY_FIELD);
    pair.hash = hashOf(key[0], turkish.data(), english.data());
    if (!slots_.empty()) { // a growth before the insert only wastes this fetch
        __builtin_prefetch(&slots_[pair.hash & (slots_.size() - 1)]);
    }
}

bool PairIndex::insert(const Prepared& pair) {
    if ((keys_.size() + 1) * 2 > slots_.size()) {
        grow();
    }
    const std::uint64_t hash = pair.hash;
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        if (tagOf(slots_[at]) == tagOf(hash) &&
            sameKey(keys_[(slots_[at] & 0xFFFFFFFF) - 1], pair.key)) {
            return false;
        }
    }
    keys_.push_back(pair.key);
    slots_[at] = tagOf(hash) << 32 | keys_.size();
    return true;
}

// Linear probing in a table kept at most half full.
void PairIndex::place(std::uint64_t slot, std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) {
        at = (at + 1) & mask;
    }
    slots_[at] = slot;
}

void PairIndex::grow() {
    rehash(std::max<std::size_t>(64, slots_.size() * 2));
}

// Growing a step at a time would move and rehash every key once per doubling.
void PairIndex::reserve(std::size_t pairs) {
    std::size_t slots = 64;
    while ((pairs + 1) * 2 > slots) {
        slots *= 2;
    }
    if (slots > slots_.size()) {
        rehash(slots);
    }
}

void PairIndex::rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    keys_.reserve(slots_.size() / 2); // the keys move once per growth of the table, not more
    for (std::size_t n = 0; n < keys_.size(); ++n) {
        const std::uint64_t hash = hashOf(keys_[n]);
        place(tagOf(hash) << 32 | (n + 1), hash);
    }
}

void PairInserter::add(int lesson, PairIndex::Field turkish, PairIndex::Field english) {
    if (added_ - inserted_ == AHEAD) {
        insertOldest();
    }
    index_.prepare(waiting_[added_++ % AHEAD], lesson, turkish, english);
}

void PairInserter::finish() {
    while (inserted_ < added_) {
        insertOldest();
    }
}

void PairInserter::insertOldest() {
    if (!index_.insert(waiting_[inserted_++ % AHEAD])) {
        ++alreadyPresent_;
    }
}
