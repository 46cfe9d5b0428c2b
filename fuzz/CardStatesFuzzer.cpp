// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The card states saved beside a review log, over arbitrary bytes: a load either passes the copy
// over and gives a whole replay's states, or starts from states the scheduler can work with.
// The input is tried twice: as the file itself, and as states saved with a check that holds,
// so that what the file's own check guards is reached too.
#include "FuzzFile.h"
#include "review/CardStatesCache.h"
#include "review/CardStatesFile.h"
#include "review/LoadCardStates.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

std::vector<WordRecord> threePairs() {
    std::vector<WordRecord> records(3);
    for (std::size_t n = 0; n < records.size(); ++n) {
        std::memset(&records[n], 'A' + static_cast<int>(n), sizeof(WordRecord));
        records[n].lesson = {'1', ' '};
    }
    return records;
}

// Six reviews of the three pairs' cards, logged once.
const ReviewLog& sixReviews(const std::string& path) {
    static const ReviewLog log = [&] {
        const CardDeck deck(threePairs());
        std::vector<ReviewEntry> entries;
        for (int n = 0; n < 6; ++n) {
            entries.push_back(deck.entryFor(n % 4, 1'800'000'000 + n * 90'000, Grade::Good));
        }
        ReviewLog written(path);
        written.load();
        written.append(entries);
        ReviewLog read(path);
        read.load();
        return read;
    }();
    return log;
}

template <typename T> T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t bytes = std::min(size, sizeof value);
    std::memcpy(&value, data, bytes);
    data += bytes;
    size -= bytes;
    return value;
}

// States built from the bytes, keyed mostly to the deck's own cards.
std::vector<KeyedState> statesFrom(const std::uint8_t* data, std::size_t size,
                                   const CardDeck& deck) {
    std::vector<KeyedState> states;
    while (size > 0) {
        KeyedState keyed{};
        const auto slot = take<std::uint8_t>(data, size);
        keyed.key = deck.key(slot % deck.slots());
        if (slot & 0x80) {
            keyed.key.record = take<std::uint16_t>(data, size);
            keyed.key.direction = take<Direction>(data, size);
        }
        keyed.state.lastGrade = take<Grade>(data, size);
        keyed.state.reviews = take<std::int32_t>(data, size);
        keyed.state.memory.stability = std::bit_cast<double>(take<std::uint64_t>(data, size));
        keyed.state.memory.difficulty = std::bit_cast<double>(take<std::uint64_t>(data, size));
        keyed.state.firstReview = take<std::int64_t>(data, size);
        keyed.state.lastReview = take<std::int64_t>(data, size);
        states.push_back(keyed);
    }
    return states;
}

// Loads the deck's states through the copy now beside the log, and holds them to what a
// replay gives, or to the bounds every state keeps.
void loadAndCheck(const ReviewLog& log) {
    CardDeck deck(threePairs());
    const std::size_t folded = loadCardStates(deck, log, SavedCopy::ReadOnly);
    if (folded == log.entries().size()) {
        CardDeck replayed(threePairs());
        replayed.replay(log.entries());
        if (deck.everyState() != replayed.everyState())
            std::abort();
    }
    const ReviewEntry later = deck.entryFor(0, 1'900'000'000, Grade::Hard);
    deck.apply(later);
    for (int slot = 0; slot < deck.slots(); ++slot) {
        const CardState& state = deck.state(slot);
        if (state.reviews > 0 &&
            (!std::isfinite(state.memory.stability) || state.memory.stability < MIN_STABILITY ||
             !(state.memory.difficulty >= MIN_DIFFICULTY) ||
             !(state.memory.difficulty <= MAX_DIFFICULTY) ||
             deck.dueTime(slot, 0.9) <= state.lastReview))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile logFile("VOCARIN.DAT.reviews");
    static const FuzzFile copyFile("VOCARIN.DAT.reviews.states");
    const ReviewLog& log = sixReviews(logFile.path());

    copyFile.write(data, size);
    loadAndCheck(log);

    if (size == 0) {
        return 0;
    }
    const std::size_t covered = 1 + data[0] % log.entries().size();
    const auto saved = encodeSavedStates(statesFrom(data + 1, size - 1, CardDeck(threePairs())),
                                         std::span(log.entries()).first(covered));
    copyFile.write(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
    loadAndCheck(log);
    return 0;
}
