// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the log's bytes: which entries are whole, and whether what is not is a crash's torn
// end (cut without a word) or damage (the log is set aside).
#include "review/ReviewEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class LogState {
    Sound,        // every byte belongs to a whole, valid entry
    TornEnd,      // a crash left part of a write at the end: keep the valid bytes only
    Damaged,      // an unreadable header or an unreadable entry before a readable one
    OtherVersion, // a log written by another version of the program
};

struct LogScan {
    LogState state = LogState::Sound;
    std::int64_t validBytes = 0; // counted from the start of the scanned bytes
};

// The state of a log too short to hold its header; validBytes is 0.
LogScan scanShortLog(std::span<const char> file);

// Scans the entries after the header a piece at a time, as they are read, adding the valid ones
// to entries in file order.
class EntryScanner {
public:
    explicit EntryScanner(std::vector<ReviewEntry>& entries)
        : entries_(entries), before_(entries.size()) {}
    // bytes holds whole entries only.
    void feed(std::span<const char> bytes);
    // partialAtEnd: the scanned bytes ended in part of an entry. On damage, entries is left as
    // it was before the scan.
    LogScan finish(bool partialAtEnd);

private:
    std::vector<ReviewEntry>& entries_;
    std::size_t before_;
    std::int64_t validBytes_ = 0;
    bool unreadableSeen_ = false;
    bool damaged_ = false;
};

// Scans a whole log held in memory.
LogScan scanLog(std::span<const char> file, std::vector<ReviewEntry>& entries);
