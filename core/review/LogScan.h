// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the log's bytes. Every entry carries its own check, so damage costs only the entries
// it hit: an unreadable entry is skipped and counted, and the good ones around it are kept.
// Unreadable entries at the very end are a crash's torn write, cut without a word. The rules are
// written for other readers in docs/file-formats.md; keep both alike.
#include "review/ReviewEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class LogState {
    Sound,            // every byte after the header belongs to a readable entry or header
    TornEnd,          // a crash left part of a write at the end: keep the bytes before it
    UnreadableHeader, // the log's first header is damaged: nothing in it can be trusted as ours
    NewerVersion,     // a log written by a newer version of the program
};

struct LogScan {
    LogState state = LogState::Sound;
    std::int64_t validBytes = 0; // counted from the start of the scanned bytes
    std::size_t skipped = 0;     // unreadable entries with readable ones after them
    std::size_t headers = 0;     // headers among the scanned slots (logs joined end to end)
};

// The state of a log too short to hold its header; validBytes is 0.
LogScan scanShortLog(std::span<const char> file);

// What a log holds, in the order of the file: its reviews and its edits.
struct LogContent {
    std::vector<ReviewEntry> reviews;
    std::vector<PairEdit> edits;
};

// Scans the log's slots of ENTRY_SIZE bytes a piece at a time, as they are read, adding the
// readable entries to content in file order. A header among them is the start of a log that
// was appended whole (two logs joined with cat): its entries are read on.
class EntryScanner {
public:
    explicit EntryScanner(LogContent& content) : content_(content) {}
    // bytes holds whole slots only.
    void feed(std::span<const char> bytes);
    // partialAtEnd: the scanned bytes ended in part of a slot.
    LogScan finish(bool partialAtEnd) const;

private:
    LogContent& content_;
    std::int64_t scanned_ = 0;
    std::int64_t validBytes_ = 0;
    std::size_t unreadableRun_ = 0; // since the last readable slot
    std::size_t skipped_ = 0;
    std::size_t headers_ = 0;
};

// Scans a whole log held in memory, header first.
LogScan scanLog(std::span<const char> file, LogContent& content);

// Scans any file in the log's format, a log set aside with a damaged header too: every slot
// from the first byte on, with unreadable ones (a torn end among them) counted as skipped.
// A file with neither a header nor a readable entry is no log: the caller refuses it.
LogScan scanAnyLog(std::span<const char> file, LogContent& content);
