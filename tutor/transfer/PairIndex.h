#pragma once

// The pairs a dictionary holds, for the import's duplicate check. Keys of 33 bytes (the lesson's
// value and both padded fields) lie in insertion order; a table of 8-byte slots, each a hash tag
// and a key's position, finds them, so a probe touches little memory and no pair allocates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class PairIndex {
public:
    // lesson 1..99; turkish and english as their 16-byte fields.
    // True when the pair was not there yet.
    bool insert(int lesson, std::string_view turkishField, std::string_view englishField);
    std::size_t size() const { return keys_.size(); }
    // Room for this many pairs without growing, when their number is known beforehand.
    void reserve(std::size_t pairs);

    // The pair inserted n-th, from 0: the pairs an import adds are read back from here.
    int lessonAt(std::size_t n) const { return keys_[n][0]; }
    std::string_view turkishAt(std::size_t n) const { return {keys_[n].data() + 1, 16}; }
    std::string_view englishAt(std::size_t n) const { return {keys_[n].data() + 17, 16}; }

private:
    using Key = std::array<char, 33>;

    void grow();
    void rehash(std::size_t slots);
    void place(std::uint64_t slot, std::uint64_t hash);

    std::vector<Key> keys_;
    std::vector<std::uint64_t> slots_; // hash tag << 32 | position + 1; 0 when empty
};
