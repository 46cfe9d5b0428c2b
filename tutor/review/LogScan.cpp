#include "review/LogScan.h"

#include <algorithm>

LogScan scanEntries(std::span<const char> bytes, std::vector<ReviewEntry>& entries) {
    const std::size_t whole = bytes.size() / ENTRY_SIZE;
    entries.reserve(entries.size() + whole);
    const std::size_t before = entries.size();
    for (std::size_t i = 0; i < whole; ++i) {
        const auto entry = decodeEntry(bytes.subspan(i * ENTRY_SIZE).first<ENTRY_SIZE>());
        if (entry) {
            entries.push_back(*entry);
            continue;
        }
        // A write cut short by a crash leaves only unreadable entries after it; a readable
        // entry after an unreadable one means the file was damaged in the middle.
        for (std::size_t later = i + 1; later < whole; ++later) {
            if (decodeEntry(bytes.subspan(later * ENTRY_SIZE).first<ENTRY_SIZE>())) {
                entries.resize(before);
                return {LogState::Damaged, 0};
            }
        }
        return {LogState::TornEnd, static_cast<std::int64_t>(i * ENTRY_SIZE)};
    }
    const auto valid = static_cast<std::int64_t>(whole * ENTRY_SIZE);
    return {valid == static_cast<std::int64_t>(bytes.size()) ? LogState::Sound : LogState::TornEnd,
            valid};
}

LogScan scanLog(std::span<const char> file, std::vector<ReviewEntry>& entries) {
    if (file.size() < HEADER_SIZE) {
        // The header goes out with the first entry in one write; a crash may cut it short.
        const auto header = logHeader();
        const bool startOfHeader = std::equal(file.begin(), file.end(), header.begin());
        return {startOfHeader ? (file.empty() ? LogState::Sound : LogState::TornEnd)
                              : LogState::Damaged,
                0};
    }
    switch (checkHeader(file.first<HEADER_SIZE>())) {
    case HeaderCheck::Valid:
        break;
    case HeaderCheck::OtherVersion:
        return {LogState::OtherVersion, 0};
    case HeaderCheck::Damaged:
        return {LogState::Damaged, 0};
    }
    LogScan scan = scanEntries(file.subspan(HEADER_SIZE), entries);
    if (scan.state != LogState::Damaged) {
        scan.validBytes += HEADER_SIZE;
    }
    return scan;
}
