#pragma once

// The pairs a dictionary holds, for the import's duplicate check: 33 bytes a pair (the lesson's
// value and both padded fields) in one open-addressing table, no allocation per pair.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class PairIndex {
public:
    // lesson 1..99; turkish and english as their 16-byte fields.
    // True when the pair was not there yet.
    bool insert(int lesson, std::string_view turkishField, std::string_view englishField);
    std::size_t size() const { return size_; }

private:
    using Key = std::array<char, 33>; // lesson byte 0 marks an empty slot

    void grow(std::size_t atLeast); // slots, rounded up to a power of two
    bool place(const Key& key);

    std::vector<Key> slots_;
    std::size_t size_ = 0;
};
