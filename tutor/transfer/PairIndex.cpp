// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairIndex.h"

#include "transfer/AsciiWords.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t KEY_FIELD = PairIndex::Field::extent; // a word's bytes in a key

// Each word of eight bytes multiplied by a constant of its own, side by side rather than one
// after the other, so that a hash costs one multiply's wait and not five.
std::uint64_t hashOf(char lesson, const PairIndex::Folded& words) {
    constexpr std::array<std::uint64_t, 4> FACTORS = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL,
                                                      0x165667B19E3779F9ULL, 0xD6E8FEB86659FD93ULL};
    std::uint64_t hash = static_cast<unsigned char>(lesson);
    for (std::size_t n = 0; n < words.size(); ++n) {
        hash ^= (words[n] ^ (words[n] >> 31)) * FACTORS[n];
    }
    // A multiply carries only upwards: mix the high bits into the low ones the table uses.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 33);
}

// Four words and the lesson at once, where a comparison of the arrays would call memcmp.
bool sameBytes(const PairIndex::Key& a, const PairIndex::Key& b) {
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

bool foldsAsciiByCase(const ByteMap& fold) {
    for (int byte = 0; byte < 0x80; ++byte) {
        if (fold[static_cast<std::size_t>(byte)] !=
            (byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte)) {
            return false;
        }
    }
    return true;
}

std::uint64_t tagOf(std::uint64_t hash) {
    return hash >> 32;
}

} // namespace

PairIndex::PairIndex(CodePage page)
    : fold_(&matchingMap(page)), foldsAsciiByCase_(foldsAsciiByCase(matchingMap(page))) {}

// Read from the fields where they lie rather than from a key just written byte by byte, whose
// words the processor would wait for. A word of plain ASCII, the common one, is folded at once;
// one with a national letter byte by byte.
PairIndex::Folded PairIndex::foldedOf(const char* turkish, const char* english) const {
    const std::array<const char*, 4> at = {turkish, turkish + 8, english, english + 8};
    Folded words{};
    for (std::size_t n = 0; n < at.size(); ++n) {
        const std::uint64_t word = ascii_words::load(at[n]);
        if (foldsAsciiByCase_ && (word & ascii_words::HIGH_BITS) == 0) {
            words[n] = ascii_words::upperCasePrintable(word);
            continue;
        }
        std::uint64_t folded = 0;
        for (int shift = 0; shift < 64; shift += 8) {
            folded |= static_cast<std::uint64_t>((*fold_)[(word >> shift) & 0xFF]) << shift;
        }
        words[n] = folded;
    }
    return words;
}

// In place, as the inserter keeps its waiting pairs: a key is written once, not copied.
void PairIndex::prepare(Prepared& pair, int lesson, Field turkish, Field english) const {
    Key& key = pair.key;
    key[0] = static_cast<char>(lesson);
    std::memcpy(key.data() + 1, turkish.data(), KEY_FIELD);
    std::memcpy(key.data() + 1 + KEY_FIELD, english.data(), KEY_FIELD);
    pair.hash = hashOf(key[0], foldedOf(turkish.data(), english.data()));
    if (!slots_.empty()) { // a growth before the insert only wastes this fetch
        __builtin_prefetch(&slots_[pair.hash & (slots_.size() - 1)]);
    }
}

// Inlined: as a call it costs each insert a tenth of its time.
[[gnu::always_inline]] inline std::size_t PairIndex::slotOf(const Prepared& pair) const {
    const std::uint64_t hash = pair.hash;
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        if (tagOf(slots_[at]) != tagOf(hash)) {
            continue;
        }
        // Most pairs met again are spelled as before: the bytes settle it without folding.
        const Key& held = keys_[(slots_[at] & 0xFFFFFFFF) - 1];
        if (sameBytes(held, pair.key) || sameFolded(held, pair.key)) {
            break;
        }
    }
    return at;
}

bool PairIndex::insert(const Prepared& pair) {
    if ((keys_.size() + 1) * 2 > slots_.size()) {
        grow();
    }
    const std::size_t at = slotOf(pair);
    if (slots_[at] != 0) {
        return false;
    }
    keys_.push_back(pair.key);
    slots_[at] = tagOf(pair.hash) << 32 | keys_.size();
    return true;
}

bool PairIndex::contains(const Prepared& pair) const {
    return !slots_.empty() && slots_[slotOf(pair)] != 0;
}

bool PairIndex::sameFolded(const Key& a, const Key& b) const {
    return a[0] == b[0] && foldedOf(a.data() + 1, a.data() + 1 + KEY_FIELD) ==
                               foldedOf(b.data() + 1, b.data() + 1 + KEY_FIELD);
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
        const Key& key = keys_[n];
        const std::uint64_t hash =
            hashOf(key[0], foldedOf(key.data() + 1, key.data() + 1 + KEY_FIELD));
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
