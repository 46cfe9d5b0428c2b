// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The record a 64-bit fingerprint (of a record's bytes, of a pair) stands for: looked up for
// every review of a log whose pairs moved to other records, so one flat table indexed by the
// fingerprint's own bits (already mixed), which a million lookups read within the cache.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class FingerprintIndex {
public:
    explicit FingerprintIndex(std::size_t expected = 0) { rehash(expected); }

    // record: 1 and up. Returns the record the fingerprint stands for: the one given, or the
    // one it was given first.
    std::uint16_t insert(std::uint64_t fingerprint, std::uint16_t record) {
        if (2 * (count_ + 1) > slots_.size()) {
            rehash(count_ + 1);
        }
        Slot& slot = slots_[slotOf(fingerprint)];
        if (slot.record == 0) {
            slot = {fingerprint, record};
            ++count_;
        }
        return slot.record;
    }
    // 0 when the fingerprint stands for no record.
    std::uint16_t recordOf(std::uint64_t fingerprint) const {
        return slots_[slotOf(fingerprint)].record;
    }

private:
    struct Slot {
        std::uint64_t fingerprint = 0;
        std::uint16_t record = 0; // 0: empty
    };

    // The fingerprint's slot, or the empty one where it would go.
    std::size_t slotOf(std::uint64_t fingerprint) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = fingerprint & mask;
        while (slots_[at].record != 0 && slots_[at].fingerprint != fingerprint) {
            at = (at + 1) & mask;
        }
        return at;
    }
    // Room for twice as many slots as fingerprints, so that a search ends soon.
    void rehash(std::size_t fingerprints) {
        std::size_t size = 16;
        while (size < 4 * fingerprints) {
            size *= 2;
        }
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        for (const Slot& slot : old) {
            if (slot.record != 0) {
                slots_[slotOf(slot.fingerprint)] = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};
