// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/CardDeck.h"

#include "dictionary/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

bool comesAfter(const ReviewEntry& entry, const CardState& state) {
    return entry.time > state.lastReview ||
           (entry.time == state.lastReview && entry.grade >= state.lastGrade);
}

CardKey keyOf(const ReviewEntry& entry) {
    return {entry.record, entry.fingerprint, entry.direction};
}

} // namespace

CardDeck::CardDeck(std::span<const WordRecord> records, LearnerCalendar calendar,
                   const ReviewSettings& settings, const FsrsParameters& parameters)
    : records_(records.begin(), records.end()), states_(2 * records.size()),
      calendar_(std::move(calendar)), retention_(settings.retention), restDays_(settings.restDays),
      parameters_(parameters) {
    lessons_.reserve(records.size());
    fingerprints_.reserve(records.size());
    for (const WordRecord& record : records) {
        lessons_.push_back(lessonValue({record.lesson.data(), record.lesson.size()}));
        fingerprints_.push_back(
            recordFingerprint({reinterpret_cast<const char*>(&record), sizeof record}));
    }
}

int CardDeck::slotOf(std::uint16_t record, Direction direction) {
    return 2 * (record - 1) + (direction == Direction::TurkishShown ? 0 : 1);
}

bool CardDeck::hasCard(int slot) const {
    return lesson(slot) > 0;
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
    return matchingSlot(keyOf(entry));
}

int CardDeck::matchingSlot(const CardKey& key) const {
    const std::size_t index = key.record - 1u;
    if (index >= records_.size() || fingerprints_[index] != key.fingerprint) {
        return -1;
    }
    const int slot = slotOf(key.record, key.direction);
    return hasCard(slot) ? slot : -1;
}

void CardDeck::fold(CardState& state, const ReviewEntry& entry, std::int64_t now) {
    const bool first = state.reviews == 0;
    forgetDueDay(state);
    std::int64_t day = 0;
    if (entry.time <= now) {
        day = calendar_.dayOf(entry.time);
    } else {
        day = first ? calendar_.dayOf(now) - 1 : state.lastDay;
    }
    if (first) {
        state.memory = firstMemory(entry.grade, parameters_);
        state.firstReview = entry.time;
        state.firstDay = day;
    } else {
        // Summer time ending can put a later review on an earlier day: elapsed days never go
        // negative.
        day = std::max(day, state.lastDay);
        state.memory = nextMemory(state.memory, day - state.lastDay, entry.grade, parameters_);
    }
    state.lastReview = entry.time;
    state.lastDay = day;
    state.lastGrade = entry.grade;
    ++state.reviews;
    state.dueDay = spreadDueDay(state);
    ++dueOnDay_[state.dueDay];
}

void CardDeck::forgetDueDay(const CardState& state) {
    if (state.reviews == 0) {
        return;
    }
    const auto found = dueOnDay_.find(state.dueDay);
    if (found != dueOnDay_.end() && --found->second == 0) {
        dueOnDay_.erase(found);
    }
}

std::int64_t CardDeck::spreadDueDay(const CardState& state) const {
    const double interval = exactIntervalDays(state.memory.stability, retention_, parameters_);
    const std::int64_t nominal =
        state.lastDay + intervalDays(state.memory.stability, retention_, parameters_);
    const FuzzWindow window = fuzzWindow(interval);
    if (window.first == window.last) {
        return nominal;
    }
    // Rest days only where the whole window is of rest days.
    bool anyWorkday = false;
    for (std::int64_t days = window.first; days <= window.last; ++days) {
        anyWorkday = anyWorkday || !isRestDay(restDays_, state.lastDay + days);
    }
    std::int64_t best = nominal;
    int bestLoad = std::numeric_limits<int>::max();
    double bestDistance = 0.0;
    for (std::int64_t days = window.first; days <= window.last; ++days) {
        const std::int64_t day = state.lastDay + days;
        if (anyWorkday && isRestDay(restDays_, day)) {
            continue;
        }
        const auto found = dueOnDay_.find(day);
        const int load = found == dueOnDay_.end() ? 0 : found->second;
        const double distance = std::abs(static_cast<double>(days) - interval);
        if (load < bestLoad || (load == bestLoad && distance < bestDistance)) {
            best = day;
            bestLoad = load;
            bestDistance = distance;
        }
    }
    return best;
}

void CardDeck::replay(std::span<const ReviewEntry> entries, std::int64_t now) {
    std::fill(states_.begin(), states_.end(), CardState{});
    dueOnDay_.clear();
    // Nearly every card's reviews stand in the log in time order; only cards whose do not
    // (merged logs, a clock set back) are sorted and folded again afterwards.
    std::vector<bool> unordered(states_.size());
    bool anyUnordered = false;
    for (const ReviewEntry& entry : entries) {
        const int slot = matchingSlot(keyOf(entry));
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
        const int slot = matchingSlot(keyOf(entry));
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
        forgetDueDay(states_[static_cast<std::size_t>(slot)]);
        states_[static_cast<std::size_t>(slot)] = CardState{};
    }
    for (const auto& [slot, entry] : again) {
        fold(states_[static_cast<std::size_t>(slot)], entry, now);
    }
}

bool CardDeck::apply(const ReviewEntry& entry, std::int64_t now) {
    const int slot = matchingSlot(keyOf(entry));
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
