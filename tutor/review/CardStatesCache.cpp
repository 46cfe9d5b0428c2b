// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/CardStatesCache.h"

#include "dictionary/DictionaryFile.h"
#include "review/FileWords.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace {

// The header: "VOCARINP states" and a zero byte, the version, the number of states, the number
// of log entries covered, their digest and the last of them. Then the states, then the check.
constexpr std::string_view MAGIC{"VOCARINP states\0", 16};
constexpr std::size_t VERSION_AT = 16;
constexpr std::size_t KEYS_AT = 20;
constexpr std::size_t COVERED_AT = 24;
constexpr std::size_t DIGEST_AT = 32;
constexpr std::size_t LAST_COVERED_AT = 40;
static_assert(LAST_COVERED_AT + ENTRY_SIZE == CARD_STATES_HEADER_SIZE);

// Far above what any replay reaches within the times a log holds, and far enough below the
// largest double that no review folded in afterwards overflows it.
constexpr double MAX_SAVED_STABILITY = 1e15;

// Four words mixed side by side, so that checking a copy of a full dictionary's states costs
// a fraction of a millisecond; the length is mixed in too. words: a multiple of 8 bytes.
std::uint64_t fileCheck(std::span<const char> words) {
    std::array<std::uint64_t, 4> lanes{0x5354415445535631ULL, 0x9E3779B97F4A7C15ULL,
                                       0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL};
    std::size_t at = 0;
    for (; at + 32 <= words.size(); at += 32) {
        for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
            lanes[lane] =
                (lanes[lane] ^ getLittle<8>(words.data() + at + 8 * lane)) * 0xD6E8FEB86659FD93ULL;
        }
    }
    for (; at + 8 <= words.size(); at += 8) {
        lanes[0] = (lanes[0] ^ getLittle<8>(words.data() + at)) * 0xD6E8FEB86659FD93ULL;
    }
    return mix(mix(lanes[0] ^ words.size()) ^ std::rotl(mix(lanes[1]), 16) ^
               std::rotl(mix(lanes[2]), 32) ^ std::rotl(mix(lanes[3]), 48));
}

// The same for the same entries in any order: a card's state does not depend on where its
// reviews stand in the log.
std::uint64_t digestOf(std::span<const ReviewEntry> entries) {
    std::uint64_t sum = 0;
    for (const ReviewEntry& entry : entries) {
        const std::uint64_t small = std::uint64_t{entry.record} << 40 |
                                    std::uint64_t{static_cast<std::uint8_t>(entry.direction)}
                                        << 56 |
                                    std::uint64_t{static_cast<std::uint8_t>(entry.grade)} << 60;
        std::uint64_t x = static_cast<std::uint64_t>(entry.time) * 0x9E3779B97F4A7C15ULL ^
                          entry.fingerprint ^ small;
        x ^= x >> 32;
        x *= 0xD6E8FEB86659FD93ULL;
        sum += x ^ (x >> 29);
    }
    return sum;
}

void putState(char* out, const KeyedState& keyed) {
    const CardState& state = keyed.state;
    putLittle(out, keyed.key.record, 2);
    putLittle(out + 2, static_cast<std::uint8_t>(keyed.key.direction), 1);
    putLittle(out + 3, static_cast<std::uint8_t>(state.lastGrade), 1);
    putLittle(out + 4, static_cast<std::uint32_t>(state.reviews), 4);
    putLittle(out + 8, keyed.key.fingerprint, 8);
    putLittle(out + 16, std::bit_cast<std::uint64_t>(state.memory.stability), 8);
    putLittle(out + 24, std::bit_cast<std::uint64_t>(state.memory.difficulty), 8);
    putLittle(out + 32, static_cast<std::uint64_t>(state.firstReview), 8);
    putLittle(out + 40, static_cast<std::uint64_t>(state.lastReview), 8);
}

bool isTime(std::int64_t time) {
    return time >= -MAX_REVIEW_TIME && time <= MAX_REVIEW_TIME;
}

// nullopt for a state no replay gives, which the scheduler must never meet.
std::optional<KeyedState> getState(const char* in, std::uint64_t coveredEntries) {
    const auto record = static_cast<std::uint16_t>(getLittle<2>(in));
    const auto direction = static_cast<unsigned char>(in[2]);
    const auto grade = static_cast<unsigned char>(in[3]);
    const auto reviews = getLittle<4>(in + 4);
    const Memory memory{std::bit_cast<double>(getLittle<8>(in + 16)),
                        std::bit_cast<double>(getLittle<8>(in + 24))};
    const auto firstReview = static_cast<std::int64_t>(getLittle<8>(in + 32));
    const auto lastReview = static_cast<std::int64_t>(getLittle<8>(in + 40));
    if (record < 1 || record > MAX_RECORDS || direction < 1 || direction > 2 || grade < 1 ||
        grade > 4 || reviews < 1 || reviews > coveredEntries || !isTime(firstReview) ||
        !isTime(lastReview) || firstReview > lastReview || !(memory.stability >= MIN_STABILITY) ||
        !(memory.stability <= MAX_SAVED_STABILITY) || !(memory.difficulty >= MIN_DIFFICULTY) ||
        !(memory.difficulty <= MAX_DIFFICULTY)) {
        return std::nullopt;
    }
    return KeyedState{{record, getLittle<8>(in + 8), static_cast<Direction>(direction)},
                      {memory, firstReview, lastReview, static_cast<std::int32_t>(reviews),
                       static_cast<Grade>(grade)}};
}

} // namespace

std::size_t savedStatesSize(std::size_t keys) {
    return CARD_STATES_HEADER_SIZE + keys * CARD_STATE_SIZE + CARD_STATES_CHECK_SIZE;
}

std::vector<char> encodeSavedStates(std::span<const KeyedState> states,
                                    std::span<const ReviewEntry> covered) {
    std::vector<char> bytes(savedStatesSize(states.size()));
    char* out = bytes.data();
    std::copy(MAGIC.begin(), MAGIC.end(), out);
    putLittle(out + VERSION_AT, CARD_STATES_VERSION, 4);
    putLittle(out + KEYS_AT, states.size(), 4);
    putLittle(out + COVERED_AT, covered.size(), 8);
    putLittle(out + DIGEST_AT, digestOf(covered), 8);
    if (!covered.empty()) {
        const auto last = encodeEntry(covered.back());
        std::copy(last.begin(), last.end(), out + LAST_COVERED_AT);
    }
    out += CARD_STATES_HEADER_SIZE;
    for (const KeyedState& state : states) {
        putState(out, state);
        out += CARD_STATE_SIZE;
    }
    putLittle(out, fileCheck({bytes.data(), bytes.size() - CARD_STATES_CHECK_SIZE}), 8);
    return bytes;
}

std::optional<SavedStates> decodeSavedStates(std::span<const char> bytes) {
    if (bytes.size() < savedStatesSize(0) ||
        !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin()) ||
        getLittle<4>(bytes.data() + VERSION_AT) != CARD_STATES_VERSION) {
        return std::nullopt;
    }
    const auto keys = static_cast<std::size_t>(getLittle<4>(bytes.data() + KEYS_AT));
    const std::size_t checked = bytes.size() - CARD_STATES_CHECK_SIZE;
    if (bytes.size() != savedStatesSize(keys) ||
        getLittle<8>(bytes.data() + checked) != fileCheck(bytes.first(checked))) {
        return std::nullopt;
    }
    SavedStates saved;
    saved.coveredEntries = getLittle<8>(bytes.data() + COVERED_AT);
    saved.coveredDigest = getLittle<8>(bytes.data() + DIGEST_AT);
    std::copy_n(bytes.data() + LAST_COVERED_AT, ENTRY_SIZE, saved.lastCovered.begin());
    saved.states.reserve(keys);
    // Each covered entry is a review of exactly one key.
    std::uint64_t reviews = 0;
    for (std::size_t at = CARD_STATES_HEADER_SIZE; at < checked; at += CARD_STATE_SIZE) {
        const auto state = getState(bytes.data() + at, saved.coveredEntries);
        if (!state) {
            return std::nullopt;
        }
        reviews += static_cast<std::uint64_t>(state->state.reviews);
        saved.states.push_back(*state);
    }
    if (saved.coveredEntries == 0 || reviews != saved.coveredEntries) {
        return std::nullopt;
    }
    return saved;
}

bool coversStartOf(const SavedStates& saved, std::span<const ReviewEntry> log) {
    if (saved.coveredEntries == 0 || saved.coveredEntries > log.size()) {
        return false;
    }
    const auto covered = log.first(static_cast<std::size_t>(saved.coveredEntries));
    return encodeEntry(covered.back()) == saved.lastCovered &&
           digestOf(covered) == saved.coveredDigest;
}
