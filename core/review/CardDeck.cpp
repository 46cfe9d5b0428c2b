// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/CardDeck.h"

#include "dictionary/RecordFields.h"
#include "text/Text.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

bool comesAfter(const ReviewEntry& entry, const CardState& state) {
    return entry.time > state.lastReview ||
           (entry.time == state.lastReview && entry.grade >= state.lastGrade);
}

// The pair a record holds by the import's duplicate rule: the lesson, then both words in the
// form answers compare them.
std::string pairKey(int lesson, const WordRecord& record, CodePage page) {
    std::string key(record.turkish.begin(), record.turkish.end());
    key.append(record.english.begin(), record.english.end());
    toMatchingForm(key, page);
    key.push_back(static_cast<char>(lesson));
    return key;
}

} // namespace

CardDeck::CardDeck(std::span<const WordRecord> records, CodePage page, LearnerCalendar calendar)
    : records_(records.begin(), records.end()), holder_(records.size()), page_(page),
      states_(2 * records.size()), calendar_(std::move(calendar)) {
    lessons_.reserve(records.size());
    fingerprints_.reserve(records.size());
    byFingerprint_.reserve(records.size());
    byPair_.reserve(records.size());
    for (std::size_t index = 0; index < records.size(); ++index) {
        const WordRecord& record = records[index];
        const int lesson = lessonValue({record.lesson.data(), record.lesson.size()});
        lessons_.push_back(lesson);
        fingerprints_.push_back(
            recordFingerprint({reinterpret_cast<const char*>(&record), sizeof record}));
        if (lesson <= 0) {
            continue;
        }
        const auto number = static_cast<std::uint16_t>(index + 1);
        holder_[index] = byPair_.try_emplace(pairKey(lesson, record, page), number).first->second;
        byFingerprint_.try_emplace(fingerprints_.back(), holder_[index]);
    }
}

int CardDeck::slotOf(std::uint16_t record, Direction direction) {
    return 2 * (record - 1) + (direction == Direction::TurkishShown ? 0 : 1);
}

bool CardDeck::hasCard(int slot) const {
    return holder_[static_cast<std::size_t>(slot / 2)] == recordNumber(slot);
}

Direction CardDeck::direction(int slot) const {
    return slot % 2 == 0 ? Direction::TurkishShown : Direction::EnglishShown;
}

CardKey CardDeck::key(int slot) const {
    return {recordNumber(slot), fingerprints_[static_cast<std::size_t>(slot / 2)], direction(slot)};
}

ReviewEntry CardDeck::entryFor(int slot, std::int64_t time, Grade grade) const {
    const CardKey card = key(slot);
    return {time, card.fingerprint, card.record, card.direction, grade};
}

int CardDeck::cardOf(const ReviewEntry& entry) const {
    // Most reviews name the record that still holds their bytes: no search for those.
    const std::size_t index = entry.record - 1u;
    std::uint16_t holder = 0;
    if (index < records_.size() && fingerprints_[index] == entry.fingerprint) {
        holder = holder_[index];
    } else if (const auto found = byFingerprint_.find(entry.fingerprint);
               found != byFingerprint_.end()) {
        holder = found->second;
    }
    return holder == 0 ? -1 : slotOf(holder, entry.direction);
}

int CardDeck::cardOfPair(const WordRecord& pair, Direction direction) const {
    const int lesson = lessonValue({pair.lesson.data(), pair.lesson.size()});
    const auto found = byPair_.find(pairKey(lesson, pair, page_));
    return found == byPair_.end() ? -1 : slotOf(found->second, direction);
}

void CardDeck::followEdits(std::span<const PairEdit> edits) {
    // The last edit of a form says where it went; a chain of edits is followed to the form the
    // dictionary holds, and a form the dictionary holds itself keeps its own reviews.
    std::unordered_map<std::uint64_t, std::uint64_t> next;
    for (const PairEdit& edit : edits) {
        next[edit.from] = edit.to;
    }
    std::vector<std::pair<std::uint64_t, std::uint16_t>> found;
    for (const auto& [from, to] : next) {
        if (byFingerprint_.contains(from)) {
            continue;
        }
        std::uint64_t form = to;
        for (std::size_t step = 0; step < next.size(); ++step) { // a cycle ends somewhere
            if (const auto held = byFingerprint_.find(form); held != byFingerprint_.end()) {
                found.emplace_back(from, held->second);
                break;
            }
            const auto onward = next.find(form);
            if (onward == next.end()) {
                break;
            }
            form = onward->second;
        }
    }
    byFingerprint_.insert(found.begin(), found.end());
}

void CardDeck::fold(CardState& state, const ReviewEntry& entry, std::int64_t now) const {
    const bool first = state.reviews == 0;
    std::int64_t day = 0;
    if (entry.time <= now) {
        day = calendar_.dayOf(entry.time);
    } else {
        day = first ? calendar_.dayOf(now) - 1 : state.lastDay;
    }
    if (first) {
        state.memory = firstMemory(entry.grade);
        state.firstReview = entry.time;
        state.firstDay = day;
    } else {
        // Summer time ending can put a later review on an earlier day: elapsed days never go
        // negative.
        day = std::max(day, state.lastDay);
        state.memory = nextMemory(state.memory, day - state.lastDay, entry.grade);
    }
    state.lastReview = entry.time;
    state.lastDay = day;
    state.lastGrade = entry.grade;
    ++state.reviews;
}

void CardDeck::replay(std::span<const ReviewEntry> entries, std::int64_t now) {
    std::fill(states_.begin(), states_.end(), CardState{});
    // Nearly every card's reviews stand in the log in time order; only cards whose do not
    // (merged logs, a clock set back) are sorted and folded again afterwards.
    std::vector<bool> unordered(states_.size());
    bool anyUnordered = false;
    for (const ReviewEntry& entry : entries) {
        const int slot = cardOf(entry);
        if (slot < 0) {
            continue;
        }
        CardState& state = states_[static_cast<std::size_t>(slot)];
        if (state.reviews == 0 || comesAfter(entry, state)) {
            fold(state, entry, now);
        } else {
            unordered[static_cast<std::size_t>(slot)] = true;
            anyUnordered = true;
        }
    }
    if (!anyUnordered) {
        return;
    }
    std::vector<std::pair<int, ReviewEntry>> again;
    for (const ReviewEntry& entry : entries) {
        const int slot = cardOf(entry);
        if (slot >= 0 && unordered[static_cast<std::size_t>(slot)]) {
            again.emplace_back(slot, entry);
        }
    }
    std::stable_sort(again.begin(), again.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        return a.second.time != b.second.time ? a.second.time < b.second.time
                                              : a.second.grade < b.second.grade;
    });
    for (const auto& [slot, entry] : again) {
        states_[static_cast<std::size_t>(slot)] = CardState{};
    }
    for (const auto& [slot, entry] : again) {
        fold(states_[static_cast<std::size_t>(slot)], entry, now);
    }
}

bool CardDeck::apply(const ReviewEntry& entry, std::int64_t now) {
    const int slot = cardOf(entry);
    if (slot < 0) {
        return true; // a review of no card: nothing to add to
    }
    CardState& state = states_[static_cast<std::size_t>(slot)];
    if (state.reviews > 0 && !comesAfter(entry, state)) {
        return false;
    }
    fold(state, entry, now);
    return true;
}

std::int64_t CardDeck::dueDay(int slot, double retention) const {
    const CardState& card = state(slot);
    return card.lastDay + intervalDays(card.memory.stability, retention);
}
