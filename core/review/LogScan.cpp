// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/LogScan.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

// An unreadable stretch costs the entries it could have held.
std::size_t slotsIn(std::size_t bytes) {
    return (bytes + ENTRY_SIZE - 1) / ENTRY_SIZE;
}

struct EntryHash {
    std::size_t operator()(const ReviewEntry& entry) const {
        const auto bytes = encodeEntry(entry);
        return std::hash<std::string_view>{}(std::string_view(bytes.data(), bytes.size()));
    }
};

} // namespace

LogScan scanShortLog(std::span<const char> file) {
    // The header goes out with the first entry in one write; a crash may cut it short.
    const auto header = logHeader();
    if (!std::equal(file.begin(), file.end(), header.begin())) {
        return {LogState::UnreadableHeader, 0, 0, 0, {}};
    }
    return {file.empty() ? LogState::Sound : LogState::TornEnd, 0, 0, 0, {}};
}

std::size_t EntryScanner::feed(std::span<const char> bytes) {
    // The header is as long as an entry, so a sound log is read a slot at a time.
    static_assert(HEADER_SIZE == ENTRY_SIZE);
    std::size_t at = 0;
    while (at + ENTRY_SIZE <= bytes.size()) {
        const auto slot = bytes.subspan(at).first<ENTRY_SIZE>();
        if (const auto entry = decodeEntry(slot)) {
            if (std::exchange(runEnded_, false)) {
                runStarts_.push_back(entries_.size() - first_);
            }
            entries_.push_back(*entry);
        } else if (checkHeader(slot) == HeaderCheck::Valid) {
            ++headers_;
            runEnded_ = true;
        } else {
            ++unreadableRun_;
            runEnded_ = true;
            ++at;
            continue;
        }
        if (unreadableRun_ > 0) {
            skipped_ += slotsIn(unreadableRun_);
            unreadableRun_ = 0;
        }
        at += ENTRY_SIZE;
        validBytes_ = scanned_ + static_cast<std::int64_t>(at);
    }
    scanned_ += static_cast<std::int64_t>(at);
    return at;
}

LogScan EntryScanner::finish(std::size_t leftover) const {
    const bool torn = unreadableRun_ + leftover > 0;
    return {torn ? LogState::TornEnd : LogState::Sound, validBytes_, skipped_, headers_,
            runStarts_};
}

LogScan scanLog(std::span<const char> file, std::vector<ReviewEntry>& entries) {
    if (file.size() < HEADER_SIZE) {
        return scanShortLog(file);
    }
    switch (checkHeader(file.first<HEADER_SIZE>())) {
    case HeaderCheck::Valid:
        break;
    case HeaderCheck::NewerVersion:
        return {LogState::NewerVersion, 0, 0, 0, {}};
    case HeaderCheck::Damaged:
        return {LogState::UnreadableHeader, 0, 0, 0, {}};
    }
    const auto body = file.subspan(HEADER_SIZE);
    EntryScanner scanner(entries);
    const std::size_t done = scanner.feed(body);
    LogScan scan = scanner.finish(body.size() - done);
    scan.validBytes += HEADER_SIZE;
    ++scan.headers;
    return scan;
}

LogScan scanAnyLog(std::span<const char> file, std::vector<ReviewEntry>& entries) {
    if (file.size() >= HEADER_SIZE &&
        checkHeader(file.first<HEADER_SIZE>()) == HeaderCheck::NewerVersion) {
        return {LogState::NewerVersion, 0, 0, 0, {}};
    }
    EntryScanner scanner(entries);
    const std::size_t done = scanner.feed(file);
    LogScan scan = scanner.finish(file.size() - done);
    // In a file merged, what a torn end would cut from a log of our own is not taken either.
    const std::int64_t tail = static_cast<std::int64_t>(file.size()) - scan.validBytes;
    scan.skipped += slotsIn(static_cast<std::size_t>(tail));
    return scan;
}

void dropRepeatedReviews(std::vector<ReviewEntry>& entries, std::vector<std::size_t>& runStarts) {
    if (runStarts.empty()) {
        return; // one run: nothing is read twice
    }
    std::unordered_set<ReviewEntry, EntryHash> earlier(
        entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(runStarts.front()));
    std::size_t kept = runStarts.front();
    for (std::size_t run = 0; run < runStarts.size(); ++run) {
        const std::size_t begin = runStarts[run];
        const std::size_t end = run + 1 < runStarts.size() ? runStarts[run + 1] : entries.size();
        const std::size_t keptBegin = kept;
        runStarts[run] = kept;
        for (std::size_t k = begin; k < end; ++k) {
            if (!earlier.contains(entries[k])) {
                entries[kept++] = entries[k];
            }
        }
        earlier.insert(entries.begin() + static_cast<std::ptrdiff_t>(keptBegin),
                       entries.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    entries.resize(kept);
}
