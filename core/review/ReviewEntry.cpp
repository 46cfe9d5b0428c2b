// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewEntry.h"

#include "dictionary/DictionaryFile.h"
#include "review/FileWords.h"

#include <algorithm>
#include <string_view>

// docs/file-formats.md sets out these bytes for readers in other languages, with an example that
// FileFormatTest holds to encodeEntry: a change here is a change of the format, made there too.
namespace {

// "VOCARINP reviews", then the version and four zero bytes.
constexpr std::string_view MAGIC = "VOCARINP reviews";
constexpr std::size_t VERSION_AT = 16;

// The bytes of the entry that its check covers; the check itself takes the last four.
constexpr std::size_t CHECKED_SIZE = 20;

// An edit entry: two fingerprints, two zero bytes, a zero direction, this kind byte, and a
// check of its own, which no review's check equals for the same bytes.
constexpr std::size_t KIND_AT = 19;
constexpr unsigned char EDIT_KIND = 0xED;
constexpr std::uint32_t EDIT_CHECK_SALT = 0x45444954; // "EDIT"

std::uint64_t rotate(std::uint64_t x, int bits) {
    return (x << bits) | (x >> (64 - bits));
}

// The three words are multiplied side by side and mixed once, so that checking a long log costs
// little; the constants keep twenty zero bytes (a file extended by a crash) from passing.
std::uint32_t entryCheck(const char* bytes) {
    const std::uint64_t a = (getLittle<8>(bytes) ^ 0x5245564945575331ULL) * 0x9E3779B97F4A7C15ULL;
    const std::uint64_t b =
        (getLittle<8>(bytes + 8) ^ 0x2545F4914F6CDD1DULL) * 0xC2B2AE3D27D4EB4FULL;
    const std::uint64_t c =
        (getLittle<4>(bytes + 16) ^ 0x165667B19E3779F9ULL) * 0xD6E8FEB86659FD93ULL;
    return static_cast<std::uint32_t>(mix(a ^ rotate(b, 21) ^ rotate(c, 42)));
}

} // namespace

std::uint64_t recordFingerprint(std::span<const char> record) {
    std::uint64_t hash = 0xCBF29CE484222325ULL; // FNV-1a, then mixed
    for (const char byte : record) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
    return mix(hash);
}

std::uint64_t recordFingerprint(const WordRecord& record) {
    return recordFingerprint({reinterpret_cast<const char*>(&record), sizeof record});
}

std::array<char, HEADER_SIZE> logHeader() {
    std::array<char, HEADER_SIZE> header{};
    std::copy(MAGIC.begin(), MAGIC.end(), header.begin());
    putLittle(header.data() + VERSION_AT, LOG_VERSION, 4);
    return header;
}

HeaderCheck checkHeader(std::span<const char, HEADER_SIZE> bytes) {
    if (!std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin())) {
        return HeaderCheck::Damaged;
    }
    const auto expected = logHeader();
    if (std::equal(bytes.begin(), bytes.end(), expected.begin())) {
        return HeaderCheck::Valid;
    }
    // No version before this one wrote a log, so a smaller number is damage.
    return getLittle<4>(bytes.data() + VERSION_AT) > LOG_VERSION ? HeaderCheck::NewerVersion
                                                                 : HeaderCheck::Damaged;
}

std::uint32_t logVersion(std::span<const char, HEADER_SIZE> bytes) {
    return static_cast<std::uint32_t>(getLittle<4>(bytes.data() + VERSION_AT));
}

std::array<char, ENTRY_SIZE> encodeEntry(const ReviewEntry& entry) {
    std::array<char, ENTRY_SIZE> bytes{};
    putLittle(bytes.data(), static_cast<std::uint64_t>(entry.time), 8);
    putLittle(bytes.data() + 8, entry.fingerprint, 8);
    putLittle(bytes.data() + 16, entry.record, 2);
    bytes[18] = static_cast<char>(entry.direction);
    bytes[19] = static_cast<char>(entry.grade);
    putLittle(bytes.data() + CHECKED_SIZE, entryCheck(bytes.data()), 4);
    return bytes;
}

std::optional<ReviewEntry> decodeEntry(std::span<const char, ENTRY_SIZE> bytes) {
    if (getLittle<4>(bytes.data() + CHECKED_SIZE) != entryCheck(bytes.data())) {
        return std::nullopt;
    }
    const auto record = static_cast<std::uint16_t>(getLittle<2>(bytes.data() + 16));
    const auto direction = static_cast<unsigned char>(bytes[18]);
    const auto grade = static_cast<unsigned char>(bytes[19]);
    const auto time = static_cast<std::int64_t>(getLittle<8>(bytes.data()));
    if (record < 1 || record > MAX_RECORDS || direction < 1 || direction > 2 || grade < 1 ||
        grade > 4 || time < -MAX_REVIEW_TIME || time > MAX_REVIEW_TIME) {
        return std::nullopt;
    }
    return ReviewEntry{time, getLittle<8>(bytes.data() + 8), record,
                       static_cast<Direction>(direction), static_cast<Grade>(grade)};
}

std::array<char, ENTRY_SIZE> encodeEdit(const PairEdit& edit) {
    std::array<char, ENTRY_SIZE> bytes{};
    putLittle(bytes.data(), edit.from, 8);
    putLittle(bytes.data() + 8, edit.to, 8);
    bytes[KIND_AT] = static_cast<char>(EDIT_KIND);
    putLittle(bytes.data() + CHECKED_SIZE, entryCheck(bytes.data()) ^ EDIT_CHECK_SALT, 4);
    return bytes;
}

std::optional<PairEdit> decodeEdit(std::span<const char, ENTRY_SIZE> bytes) {
    if (static_cast<unsigned char>(bytes[KIND_AT]) != EDIT_KIND || bytes[16] != 0 ||
        bytes[17] != 0 || bytes[18] != 0 ||
        getLittle<4>(bytes.data() + CHECKED_SIZE) != (entryCheck(bytes.data()) ^ EDIT_CHECK_SALT)) {
        return std::nullopt;
    }
    return PairEdit{getLittle<8>(bytes.data()), getLittle<8>(bytes.data() + 8)};
}
