// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/LogScan.h"

#include "review/FileWords.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// An unreadable stretch costs the entries it could have held.
std::size_t slotsIn(std::size_t bytes) {
    return (bytes + ENTRY_SIZE - 1) / ENTRY_SIZE;
}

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
                runStarts_.push_back(content_.reviews.size() - first_);
            }
            content_.reviews.push_back(*entry);
            afterEdit_ = false;
        } else if (const auto edit = decodeEdit(slot)) {
            content_.edits.push_back(*edit);
            afterEdit_ = true;
        } else if (checkHeader(slot) == HeaderCheck::Valid) {
            ++headers_;
            // The header written after an edit goes on the same writer's run.
            runEnded_ = runEnded_ || !std::exchange(afterEdit_, false);
        } else {
            ++unreadableRun_;
            runEnded_ = true;
            afterEdit_ = false;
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

LogScan scanLog(std::span<const char> file, LogContent& content) {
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
    EntryScanner scanner(content);
    const std::size_t done = scanner.feed(body);
    LogScan scan = scanner.finish(body.size() - done);
    scan.validBytes += static_cast<std::int64_t>(HEADER_SIZE);
    ++scan.headers;
    return scan;
}

LogScan scanAnyLog(std::span<const char> file, LogContent& content) {
    if (file.size() >= HEADER_SIZE &&
        checkHeader(file.first<HEADER_SIZE>()) == HeaderCheck::NewerVersion) {
        return {LogState::NewerVersion, 0, 0, 0, {}};
    }
    EntryScanner scanner(content);
    const std::size_t done = scanner.feed(file);
    LogScan scan = scanner.finish(file.size() - done);
    // In a file merged, what a torn end would cut from a log of our own is not taken either.
    const std::int64_t tail = static_cast<std::int64_t>(file.size()) - scan.validBytes;
    scan.skipped += slotsIn(static_cast<std::size_t>(tail));
    return scan;
}

void dropRepeatedReviews(std::vector<ReviewEntry>& entries, std::vector<std::size_t>& runStarts,
                         const CardOf& cardOf) {
    if (runStarts.empty()) {
        return; // one run: nothing is read twice
    }
    // The card of each entry, looked up once; moved with the entries kept.
    std::vector<int> cards;
    if (cardOf) {
        cards.reserve(entries.size());
        for (const ReviewEntry& entry : entries) {
            cards.push_back(cardOf(entry));
        }
    }
    const auto keyOf = [&](std::size_t index) {
        ReviewEntry key = entries[index];
        const int card = cards.empty() ? -1 : cards[index];
        if (card >= 0) { // the record number and spelling named do not matter, the card does
            key.fingerprint = static_cast<std::uint64_t>(card);
            key.record = 0;
            key.direction = Direction{};
        }
        return std::pair{key, card};
    };
    // A million reviews are looked up here on every start with a joined log: an open-addressing
    // table of indices into entries, filled run by run, takes a few milliseconds where a node
    // per review took a second.
    std::size_t capacity = 16;
    while (capacity < entries.size() + entries.size() / 2) {
        capacity *= 2;
    }
    std::vector<std::uint32_t> slots(capacity, 0); // index + 1; 0 is empty
    const auto slotOf = [&](const std::pair<ReviewEntry, int>& key) {
        const ReviewEntry& entry = key.first;
        const std::uint64_t hash = mix(
            entry.fingerprint ^ static_cast<std::uint64_t>(entry.time) * 0x9E3779B97F4A7C15ULL ^
            (std::uint64_t{entry.record} << 32 | static_cast<std::uint64_t>(entry.direction) << 8 |
             static_cast<std::uint64_t>(entry.grade)));
        return static_cast<std::size_t>(hash) & (capacity - 1);
    };
    const auto seen = [&](std::size_t index) {
        const auto key = keyOf(index);
        for (std::size_t at = slotOf(key); slots[at] != 0; at = (at + 1) & (capacity - 1)) {
            if (keyOf(slots[at] - 1) == key) {
                return true;
            }
        }
        return false;
    };
    const auto remember = [&](std::size_t index) {
        std::size_t at = slotOf(keyOf(index));
        while (slots[at] != 0) {
            at = (at + 1) & (capacity - 1);
        }
        slots[at] = static_cast<std::uint32_t>(index + 1);
    };
    for (std::size_t k = 0; k < runStarts.front(); ++k) {
        remember(k);
    }
    std::size_t kept = runStarts.front();
    for (std::size_t run = 0; run < runStarts.size(); ++run) {
        const std::size_t begin = runStarts[run];
        const std::size_t end = run + 1 < runStarts.size() ? runStarts[run + 1] : entries.size();
        const std::size_t keptBegin = kept;
        runStarts[run] = kept;
        for (std::size_t k = begin; k < end; ++k) {
            if (!seen(k)) {
                entries[kept] = entries[k];
                if (!cards.empty()) {
                    cards[kept] = cards[k];
                }
                ++kept;
            }
        }
        if (run + 1 < runStarts.size()) { // the run's own repeats stay; the last needs no look-up
            for (std::size_t k = keptBegin; k < kept; ++k) {
                remember(k);
            }
        }
    }
    entries.resize(kept);
}
