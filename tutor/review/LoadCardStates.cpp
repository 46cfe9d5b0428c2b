// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/LoadCardStates.h"

#include "review/CardStatesCache.h"
#include "review/CardStatesFile.h"

#include <optional>

namespace {

// How many entries were folded in after the saved states; nullopt when the copy cannot serve
// and the whole log must be replayed.
std::optional<std::size_t> foldAfterSavedStates(CardDeck& deck,
                                                std::span<const ReviewEntry> entries,
                                                const std::string& path) {
    if (entries.empty()) {
        return std::nullopt;
    }
    // A copy holds at most one state per entry it covers.
    const auto saved = decodeSavedStates(readCardStatesFile(path, savedStatesSize(entries.size())));
    if (!saved || !coversStartOf(*saved, entries) || !deck.restore(saved->states)) {
        return std::nullopt;
    }
    const auto after = entries.subspan(static_cast<std::size_t>(saved->coveredEntries));
    for (const ReviewEntry& entry : after) {
        if (!deck.apply(entry)) { // merged logs, a clock set back: order them all by time
            return std::nullopt;
        }
    }
    return after.size();
}

} // namespace

std::size_t loadCardStates(CardDeck& deck, const ReviewLog& log, SavedCopy copy) {
    const std::vector<ReviewEntry>& entries = log.entries();
    const std::string path = cardStatesBesideLog(log.path());
    std::optional<std::size_t> folded = foldAfterSavedStates(deck, entries, path);
    if (!folded) {
        deck.replay(entries);
        folded = entries.size();
    }
    if (copy == SavedCopy::ReadAndSave && *folded > ENTRIES_WORTH_SAVING) {
        writeCardStatesFile(path, encodeSavedStates(deck.everyState(), entries));
    }
    return *folded;
}
