// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the log's bytes. Every entry carries its own check, so damage costs only the entries
// it hit: after an unreadable stretch the scan looks at every byte for the next header or entry
// (a torn entry shifts whatever was appended after it), and the good ones around it are kept.
// Only unreadable bytes at the very end, with nothing readable after them, are a crash's torn
// write, cut without a word.
// The rules are written for other readers in docs/file-formats.md; keep both alike.
#include "review/ReviewEntry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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
    std::size_t headers = 0;     // headers among the scanned bytes (logs joined end to end)
    // Where, among the entries added, another writer's run may begin: after a header or an
    // unreadable stretch (indices into the entries, counted from the scan's first).
    std::vector<std::size_t> runStarts;
};

// The state of a log too short to hold its header; validBytes is 0.
LogScan scanShortLog(std::span<const char> file);

// What a log holds, in the order of the file: its reviews and its edits.
struct LogContent {
    std::vector<ReviewEntry> reviews;
    std::vector<PairEdit> edits;
};

// Scans the log's bytes a piece at a time, as they are read, adding the readable entries to
// content in file order. A header among them is the start of a log that was appended whole
// (two logs joined with cat): its entries are read on.
class EntryScanner {
public:
    explicit EntryScanner(LogContent& content) : content_(content) {}
    // Returns how many of the bytes it is done with; the rest, shorter than an entry, must be
    // given again at the start of the next piece.
    std::size_t feed(std::span<const char> bytes);
    // leftover: the bytes at the very end that no feed took.
    LogScan finish(std::size_t leftover) const;

private:
    LogContent& content_;
    std::int64_t scanned_ = 0;
    std::int64_t validBytes_ = 0;
    std::size_t unreadableRun_ = 0; // bytes since the last readable slot
    std::size_t skipped_ = 0;
    std::size_t headers_ = 0;
    std::size_t first_ = content_.reviews.size();
    bool runEnded_ = false;  // a header or unreadable bytes since the last entry
    bool afterEdit_ = false; // the last slot was an edit, whose header goes with it
    std::vector<std::size_t> runStarts_;
};

// Scans a whole log held in memory, header first.
LogScan scanLog(std::span<const char> file, LogContent& content);

// Scans any file in the log's format, a log set aside with a damaged header too: every byte
// from the first on, with unreadable stretches (a torn end among them) counted as skipped.
// A file with neither a header nor a readable entry is no log: the caller refuses it.
LogScan scanAnyLog(std::span<const char> file, LogContent& content);

// Which card a review counts for (CardDeck::cardOf), -1 for none.
using CardOf = std::function<int(const ReviewEntry&)>;

// The one rule for a review read or brought in twice (two copies of one log joined, a log or a
// conflict copy merged, a table of reviews imported): drops every entry that is the same review
// as one of an earlier run, keeping the order of the rest. Within one run (one writer's appends,
// or one batch brought in) equal entries are answers given in the same second, and stay. Two
// entries are the same review when every field is equal; given cardOf (a dictionary at hand),
// when their time, card (pair and direction, whichever record number or spelling they name) and
// grade are. runStarts: the indices where runs after the first begin, ascending; updated to the
// entries kept.
void dropRepeatedReviews(std::vector<ReviewEntry>& entries, std::vector<std::size_t>& runStarts,
                         const CardOf& cardOf = {});
