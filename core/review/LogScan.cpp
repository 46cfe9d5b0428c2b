// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/LogScan.h"

#include <algorithm>

LogScan scanShortLog(std::span<const char> file) {
    // The header goes out with the first entry in one write; a crash may cut it short.
    const auto header = logHeader();
    if (!std::equal(file.begin(), file.end(), header.begin())) {
        return {LogState::Damaged, 0};
    }
    return {file.empty() ? LogState::Sound : LogState::TornEnd, 0};
}

void EntryScanner::feed(std::span<const char> bytes) {
    for (std::size_t at = 0; at + ENTRY_SIZE <= bytes.size() && !damaged_; at += ENTRY_SIZE) {
        const auto entry = decodeEntry(bytes.subspan(at).first<ENTRY_SIZE>());
        if (!unreadableSeen_ && entry) {
            entries_.push_back(*entry);
            validBytes_ += static_cast<std::int64_t>(ENTRY_SIZE);
        } else if (!entry) {
            unreadableSeen_ = true;
        } else {
            // A write cut short by a crash leaves only unreadable entries after it; a readable
            // entry after an unreadable one means the file was damaged in the middle.
            damaged_ = true;
        }
    }
}

LogScan EntryScanner::finish(bool partialAtEnd) {
    if (damaged_) {
        entries_.resize(before_);
        return {LogState::Damaged, 0};
    }
    return {unreadableSeen_ || partialAtEnd ? LogState::TornEnd : LogState::Sound, validBytes_};
}

LogScan scanLog(std::span<const char> file, std::vector<ReviewEntry>& entries) {
    if (file.size() < HEADER_SIZE) {
        return scanShortLog(file);
    }
    switch (checkHeader(file.first<HEADER_SIZE>())) {
    case HeaderCheck::Valid:
        break;
    case HeaderCheck::OtherVersion:
        return {LogState::OtherVersion, 0};
    case HeaderCheck::Damaged:
        return {LogState::Damaged, 0};
    }
    const auto body = file.subspan(HEADER_SIZE);
    EntryScanner scanner(entries);
    scanner.feed(body);
    LogScan scan = scanner.finish(body.size() % ENTRY_SIZE != 0);
    if (scan.state != LogState::Damaged) {
        scan.validBytes += HEADER_SIZE;
    }
    return scan;
}
