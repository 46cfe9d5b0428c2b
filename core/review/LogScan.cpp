// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/LogScan.h"

#include <algorithm>
#include <cstdint>
#include <utility>

LogScan scanShortLog(std::span<const char> file) {
    // The header goes out with the first entry in one write; a crash may cut it short.
    const auto header = logHeader();
    if (!std::equal(file.begin(), file.end(), header.begin())) {
        return {LogState::UnreadableHeader};
    }
    return {file.empty() ? LogState::Sound : LogState::TornEnd};
}

void EntryScanner::feed(std::span<const char> bytes) {
    for (std::size_t at = 0; at + ENTRY_SIZE <= bytes.size(); at += ENTRY_SIZE) {
        const auto slot = bytes.subspan(at).first<ENTRY_SIZE>();
        scanned_ += static_cast<std::int64_t>(ENTRY_SIZE);
        // The header is as long as an entry, so a log appended whole keeps the slots aligned.
        static_assert(HEADER_SIZE == ENTRY_SIZE);
        if (const auto entry = decodeEntry(slot)) {
            content_.reviews.push_back(*entry);
        } else if (const auto edit = decodeEdit(slot)) {
            content_.edits.push_back(*edit);
        } else if (checkHeader(slot) == HeaderCheck::Valid) {
            ++headers_;
        } else {
            ++unreadableRun_;
            continue;
        }
        skipped_ += std::exchange(unreadableRun_, 0);
        validBytes_ = scanned_;
    }
}

LogScan EntryScanner::finish(bool partialAtEnd) const {
    const bool torn = unreadableRun_ > 0 || partialAtEnd;
    return {torn ? LogState::TornEnd : LogState::Sound, validBytes_, skipped_, headers_};
}

LogScan scanLog(std::span<const char> file, LogContent& content) {
    if (file.size() < HEADER_SIZE) {
        return scanShortLog(file);
    }
    switch (checkHeader(file.first<HEADER_SIZE>())) {
    case HeaderCheck::Valid:
        break;
    case HeaderCheck::NewerVersion:
        return {LogState::NewerVersion};
    case HeaderCheck::Damaged:
        return {LogState::UnreadableHeader};
    }
    const auto body = file.subspan(HEADER_SIZE);
    EntryScanner scanner(content);
    scanner.feed(body);
    LogScan scan = scanner.finish(body.size() % ENTRY_SIZE != 0);
    scan.validBytes += static_cast<std::int64_t>(HEADER_SIZE);
    ++scan.headers;
    return scan;
}

LogScan scanAnyLog(std::span<const char> file, LogContent& content) {
    if (file.size() >= HEADER_SIZE &&
        checkHeader(file.first<HEADER_SIZE>()) == HeaderCheck::NewerVersion) {
        return {LogState::NewerVersion};
    }
    const std::size_t before = content.reviews.size() + content.edits.size();
    EntryScanner scanner(content);
    scanner.feed(file);
    const bool partial = file.size() % ENTRY_SIZE != 0;
    LogScan scan = scanner.finish(partial);
    // In a file merged, what a torn end would cut from a log of our own is not taken either.
    const std::size_t readable =
        content.reviews.size() + content.edits.size() - before + scan.headers;
    scan.skipped = file.size() / ENTRY_SIZE - readable + (partial ? 1 : 0);
    return scan;
}
