// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A saved copy of every card state that the first entries of a review log give, so that a load
// folds in only the reviews logged after them. The log stays the only record: a copy is used
// only when it is whole and was made from the same first entries of this very log.
#include "review/CardDeck.h"
#include "review/ReviewEntry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr std::uint32_t CARD_STATES_VERSION = 1;
inline constexpr std::size_t CARD_STATES_HEADER_SIZE = 64;
inline constexpr std::size_t CARD_STATE_SIZE = 48;
inline constexpr std::size_t CARD_STATES_CHECK_SIZE = 8;

struct SavedStates {
    std::uint64_t coveredEntries = 0;           // the states are those of the log's first entries
    std::array<char, ENTRY_SIZE> lastCovered{}; // the last of them as the log stores it
    std::uint64_t coveredDigest = 0;
    std::vector<KeyedState> states;
};

// The bytes of a copy of states, which covered (the log's first entries) gave.
std::vector<char> encodeSavedStates(std::span<const KeyedState> states,
                                    std::span<const ReviewEntry> covered);

// The bytes' states; nullopt unless they are a whole copy of this version whose check holds
// and whose every state is one that a replay can give.
std::optional<SavedStates> decodeSavedStates(std::span<const char> bytes);

// How long a copy of keys states is, or would be: a reader need not read a longer file.
std::size_t savedStatesSize(std::size_t keys);

// Whether the saved states are those of the first entries of this log: as many entries, the
// same last one, and the same entries before it.
bool coversStartOf(const SavedStates& saved, std::span<const ReviewEntry> log);
