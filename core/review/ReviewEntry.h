// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One review as the log keeps it, and the log's byte layout.
#include "review/Fsrs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct WordRecord;

// Which way a card asks: the Turkish word shown and the English wanted, or the reverse.
enum class Direction : std::uint8_t { TurkishShown = 1, EnglishShown = 2 };

// Reviews lie within 35000 years of 1970, so that no sum or difference of times overflows.
inline constexpr std::int64_t MAX_REVIEW_TIME = std::int64_t{1} << 40;

struct ReviewEntry {
    std::int64_t time;         // seconds since 1970-01-01 UTC
    std::uint64_t fingerprint; // of the record's 34 bytes when it was reviewed
    std::uint16_t record;      // 1 to 32767
    Direction direction;
    Grade grade;

    friend bool operator==(const ReviewEntry&, const ReviewEntry&) = default;
};

// One word of a pair mended in the lesson editor: the reviews of its former bytes (from) count
// for its new ones (to).
struct PairEdit {
    std::uint64_t from;
    std::uint64_t to;

    friend bool operator==(const PairEdit&, const PairEdit&) = default;
};

// A 64-bit digest of a record's 34 bytes: a pair edited since its last review no longer matches
// its reviews (two different records collide with a chance of about 1 in 2^64).
std::uint64_t recordFingerprint(std::span<const char> record);
// The same of a record as it lies in the dictionary.
std::uint64_t recordFingerprint(const WordRecord& record);

// The log: a header, then entries of ENTRY_SIZE bytes, little-endian, each with its own check
// (docs/file-formats.md gives every byte, and the rules for damage and a torn end).
inline constexpr std::size_t HEADER_SIZE = 24;
inline constexpr std::size_t ENTRY_SIZE = 24;
inline constexpr std::uint32_t LOG_VERSION = 1;

enum class HeaderCheck { Valid, NewerVersion, Damaged };

std::array<char, HEADER_SIZE> logHeader();
HeaderCheck checkHeader(std::span<const char, HEADER_SIZE> bytes);
// The version a header names, damaged or not.
std::uint32_t logVersion(std::span<const char, HEADER_SIZE> bytes);

std::array<char, ENTRY_SIZE> encodeEntry(const ReviewEntry& entry);
// nullopt when the bytes fail their check or name no card: a torn or damaged entry.
std::optional<ReviewEntry> decodeEntry(std::span<const char, ENTRY_SIZE> bytes);

// An edit takes one slot of its own kind, which a reader that knows only reviews takes for an
// unreadable entry (its record number and direction are 0). It is always written followed by
// a header slot, so that such a reader never takes it for a torn end and cuts it off.
std::array<char, ENTRY_SIZE> encodeEdit(const PairEdit& edit);
// nullopt when the bytes are no edit entry or fail its check.
std::optional<PairEdit> decodeEdit(std::span<const char, ENTRY_SIZE> bytes);
