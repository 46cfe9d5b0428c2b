#pragma once

// Reading the log's bytes: which entries are whole, and whether what is not is a crash's torn
// end (cut without a word) or damage (the log is set aside).
#include "review/ReviewEntry.h"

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

// Scans the whole file's bytes; entries receives the valid ones in file order.
LogScan scanLog(std::span<const char> file, std::vector<ReviewEntry>& entries);

// Scans bytes that follow the header (entries only); validBytes counts from their start.
LogScan scanEntries(std::span<const char> bytes, std::vector<ReviewEntry>& entries);
