// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/LessonCards.h"

#include "dictionary/DictionaryFile.h"
#include "review/DueQueue.h"

#include <cstring>

namespace {

// Replays the review log into a deck that has a slot for each direction of every record, then maps
// the game's pairs to slots and back. dueFirst plans over the mapped slots and hands back pair
// indexes; answer turns a pair into a log entry. The deck stays as it was at construction: answers
// are not folded into it, and reviewedToday_ alone remembers them.
std::vector<WordRecord> wholeRecords(std::string_view bytes) {
    std::vector<WordRecord> records(bytes.size() / RECORD_LENGTH);
    std::memcpy(records.data(), bytes.data(), records.size() * RECORD_LENGTH);
    return records;
}

CardDeck replayedDeck(std::string_view dictionaryBytes, CodePage page, const LogContent& log,
                      const ReviewDay& day, const ReviewSettings& settings,
                      const FsrsParameters& parameters) {
    CardDeck deck(wholeRecords(dictionaryBytes), page, day.calendar, settings, parameters);
    // Must come before replay, which finds cards by fingerprint: a review of a pair's earlier form
    // finds its card only once the edits are followed.
    deck.followEdits(log.edits);
    deck.replay(log.reviews, day.now);
    return deck;
}

// Either direction of the card's pair asked this learner day: an answer now would come from
// the screen of that review, not from memory.
bool pairAskedOn(const CardDeck& deck, int slot, std::int64_t day) {
    for (const int card : {slot, CardDeck::otherDirection(slot)}) {
        const CardState& state = deck.state(card);
        if (state.reviews > 0 && state.lastDay >= day) {
            return true;
        }
    }
    return false;
}

} // namespace

// deck_ is declared before pairOfSlot_ and so is built first, which lets its slot count size the
// map.
LessonCards::LessonCards(std::string_view dictionaryBytes, CodePage page, const LogContent& log,
                         const LessonPairs& lessons, LessonMode mode, ReviewDay day,
                         const ReviewSettings& settings, const FsrsParameters& parameters)
    : deck_(replayedDeck(dictionaryBytes, page, log, day, settings, parameters)),
      pairOfSlot_(static_cast<std::size_t>(deck_.slots()), -1), day_(day) {
    const Direction direction =
        mode == LessonMode::EnglishToTurkish ? Direction::EnglishShown : Direction::TurkishShown;
    for (std::size_t pair = 0; pair < lessons.pairs.size(); ++pair) {
        // Record 3 with its English word shown is slot 2 * (3 - 1) + 1 = 5.
        const int slot =
            CardDeck::slotOf(static_cast<std::uint16_t>(lessons.pairs[pair].record), direction);
        slotOfPair_.push_back(slot);
        pairOfSlot_[static_cast<std::size_t>(slot)] = static_cast<int>(pair);
        reviewedToday_.push_back(pairAskedOn(deck_, slot, day.today()));
    }
}

std::vector<std::size_t> LessonCards::dueFirst(const ReviewSettings& settings) const {
    // The game asks one direction of its pairs: the plan is over those cards alone.
    const auto played = [this](int slot) {
        return pairOfSlot_[static_cast<std::size_t>(slot)] >= 0;
    };
    std::vector<std::size_t> pairs;
    // The cast relies on the queue holding played slots alone, as -1 would turn into a huge index.
    for (const int slot : planReviewOfCards(deck_, played, settings, day_.today()).queue) {
        pairs.push_back(static_cast<std::size_t>(pairOfSlot_[static_cast<std::size_t>(slot)]));
    }
    return pairs;
}

std::optional<ReviewEntry> LessonCards::answer(std::size_t pair, Grade grade, std::int64_t now) {
    if (reviewedToday_[pair]) {
        return std::nullopt;
    }
    // Marked when the entry is made, not when it is written, so a second answer to the pair gives
    // nothing.
    reviewedToday_[pair] = true;
    return deck_.entryFor(slotOfPair_[pair], now, grade);
}
