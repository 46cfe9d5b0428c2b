// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/RecordWindow.h"

#include <algorithm>
#include <cstring>

// Serves reads from the bytes that fill() loaded and tells the caller by nullopt when it has to
// fill again. A fill that came up short means the file ended there, so read() can then answer for
// offsets past the last byte too. wrote() keeps the copy true to the file after a write.
std::optional<std::size_t> RecordWindow::read(std::int64_t offset, std::span<char> out) const {
    const auto capacity = static_cast<std::int64_t>(bytes_.size());
    const auto length = static_cast<std::int64_t>(out.size());
    if (!filled_ || offset < start_ || offset + length > start_ + capacity) {
        return std::nullopt;
    }
    const std::int64_t end = start_ + static_cast<std::int64_t>(valid_);
    const bool fileEnded = valid_ < bytes_.size();
    if (offset + length > end && !fileEnded) {
        return std::nullopt;
    }
    // With 100 bytes of capacity, 70 read and start 0, 34 bytes asked at 68 give 2, and at 72 the
    // negative difference is clamped to 0.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(end - offset, 0, length));
    std::memcpy(out.data(), bytes_.data() + (offset - start_), count);
    return count;
}

void RecordWindow::fill(const PosixFile& file, std::int64_t offset) {
    // Dropped first, so that a readAt that throws leaves an empty window, not old offsets over
    // half-replaced bytes.
    filled_ = false;
    valid_ = file.readAt(offset, bytes_);
    start_ = offset;
    filled_ = true;
}

void RecordWindow::wrote(std::int64_t offset, std::span<const char> data) {
    const auto length = static_cast<std::int64_t>(data.size());
    const std::int64_t end = start_ + static_cast<std::int64_t>(valid_);
    if (!filled_ || offset + length <= start_ ||
        offset >= start_ + static_cast<std::int64_t>(bytes_.size())) {
        return;
    }
    if (offset >= start_ && offset + length <= end) {
        std::memcpy(bytes_.data() + (offset - start_), data.data(), data.size());
    } else {
        clear(); // the write reaches past what was read: the file's end has moved
    }
}
