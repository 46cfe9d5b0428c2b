// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pairs a dictionary holds, for the import's duplicate check. Keys of 33 bytes (the lesson's
// value and both padded fields) lie in insertion order; a table of 8-byte slots, each a hash tag
// and a key's position, finds them, so a probe touches little memory and no pair allocates.
// Words are compared as answers compare them (matchingMap), so that AİLE and AILE are one pair,
// while each key keeps the bytes it was given, to be stored.
#include "text/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class PairIndex {
public:
    using Key = std::array<char, 33>;
    // A word as its blank-padded record field, whether read from a record or from a table.
    using Field = std::span<const char, 16>;

    // Both fields' eight-byte words as the comparison reads them.
    using Folded = std::array<std::uint64_t, 4>;

    // A pair's key and hash, made before it is inserted; making it starts the fetch of the
    // table's memory where the pair's search begins.
    struct Prepared {
        Key key{};
        std::uint64_t hash = 0; // of the folded words
    };

    explicit PairIndex(CodePage page);

    // lesson 1..99.
    void prepare(Prepared& pair, int lesson, Field turkish, Field english) const;
    // True when the pair was not there yet.
    bool insert(const Prepared& pair);
    bool contains(const Prepared& pair) const;
    std::size_t size() const { return keys_.size(); }
    // Room for this many pairs without growing, when their number is known beforehand.
    void reserve(std::size_t pairs);

    // The pair inserted n-th, from 0: the pairs an import adds are read back from here.
    int lessonAt(std::size_t n) const { return keys_[n][0]; }
    std::string_view turkishAt(std::size_t n) const { return {keys_[n].data() + 1, 16}; }
    std::string_view englishAt(std::size_t n) const { return {keys_[n].data() + 17, 16}; }

private:
    Folded foldedOf(const char* turkish, const char* english) const;
    bool sameFolded(const Key& a, const Key& b) const;
    void grow();
    void rehash(std::size_t slots);
    void place(std::uint64_t slot, std::uint64_t hash);
    // The slot that holds the pair, or the empty one where it would go.
    std::size_t slotOf(const Prepared& pair) const;

    const ByteMap* fold_;
    bool foldsAsciiByCase_; // bytes below 0x80 fold as a..z to A..Z and nothing else
    std::vector<Key> keys_;
    std::vector<std::uint64_t> slots_; // hash tag << 32 | position + 1; 0 when empty
};

// Inserts pairs in the order they come, each a few pairs after it came: a search of the table
// then finds its memory fetched instead of waiting for it, which is most of a lookup's time
// once the table outgrows the cache.
class PairInserter {
public:
    explicit PairInserter(PairIndex& index) : index_(index) {}
    PairInserter(const PairInserter&) = delete;
    PairInserter& operator=(const PairInserter&) = delete;

    void add(int lesson, PairIndex::Field turkish, PairIndex::Field english);
    // Inserts the pairs still waiting; the index is complete after it.
    void finish();
    // The pairs inserted so far that the index held already.
    int alreadyPresent() const { return alreadyPresent_; }

private:
    static constexpr std::size_t AHEAD = 8;

    void insertOldest();

    PairIndex& index_;
    std::array<PairIndex::Prepared, AHEAD> waiting_{};
    std::size_t added_ = 0;    // pairs given to add()
    std::size_t inserted_ = 0; // of those, the ones inserted
    int alreadyPresent_ = 0;
};
