// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A read-ahead window over the file, so that a walk costs one system call per window instead
// of one per record, in memory that does not grow with the file.
#include "dictionary/PosixFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class RecordWindow {
public:
    explicit RecordWindow(std::size_t capacity) : bytes_(capacity) {}

    // The bytes of [offset, offset + length) when the window holds all of them, else nullptr.
    const char* whole(std::int64_t offset, std::size_t length) const {
        const std::int64_t at = offset - start_;
        if (!filled_ || at < 0 ||
            at + static_cast<std::int64_t>(length) > static_cast<std::int64_t>(valid_)) {
            return nullptr;
        }
        return bytes_.data() + at;
    }
    // How many bytes of the file the window holds from offset on; 0 when it does not cover it.
    std::size_t heldFrom(std::int64_t offset) const {
        const std::int64_t at = offset - start_;
        if (!filled_ || at < 0 || at >= static_cast<std::int64_t>(valid_)) {
            return 0;
        }
        return valid_ - static_cast<std::size_t>(at);
    }
    // Copies the bytes of [offset, offset + out.size()) that the file holds and returns how
    // many there were; nullopt when the window does not cover that range.
    std::optional<std::size_t> read(std::int64_t offset, std::span<char> out) const;
    // Reads the file from offset; the caller holds a lock that keeps writers out.
    void fill(const PosixFile& file, std::int64_t offset);
    // Keeps the window in step with a write to the file.
    void wrote(std::int64_t offset, std::span<const char> data);
    void clear() { filled_ = false; }

private:
    std::vector<char> bytes_;
    std::int64_t start_ = 0;
    std::size_t valid_ = 0; // bytes read; fewer than the capacity when the file ended
    bool filled_ = false;
};
