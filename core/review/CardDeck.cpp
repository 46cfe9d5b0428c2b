// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/CardDeck.h"

#include "dictionary/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// As in Anki's load balancer: a card sent months ahead takes the day of its interval (or the
// nearest off the rest days), since the days that far ahead fill evenly.
constexpr double MAX_BALANCED_INTERVAL = 90.0;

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
      calendar_(std::move(calendar)), restDays_(settings.restDays), model_(parameters),
      intervalScale_(intervalScale(settings.retention, parameters)) {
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
    if (!first) {
        countDueDay(state.dueDay, -1);
    }
    std::int64_t day = 0;
    if (entry.time <= now) {
        day = calendar_.dayOf(entry.time);
    } else {
        day = first ? calendar_.dayOf(now) - 1 : state.lastDay;
    }
    if (first) {
        state.memory = model_.first(entry.grade);
        state.firstReview = entry.time;
        state.firstDay = day;
    } else {
        // Summer time ending can put a later review on an earlier day: elapsed days never go
        // negative.
        day = std::max(day, state.lastDay);
        state.memory = model_.next(state.memory, day - state.lastDay, entry.grade);
    }
    state.lastReview = entry.time;
    state.lastDay = day;
    state.lastGrade = entry.grade;
    ++state.reviews;
    state.dueDay = spreadDueDay(state);
    countDueDay(state.dueDay, 1);
}

int CardDeck::cardsDueOn(std::int64_t day) const {
    const std::int64_t index = day - firstDueDay_;
    return index < 0 || index >= static_cast<std::int64_t>(dueOnDay_.size())
               ? 0
               : dueOnDay_[static_cast<std::size_t>(index)];
}

void CardDeck::countDueDay(std::int64_t day, int change) {
    if (dueOnDay_.empty()) {
        firstDueDay_ = day;
    } else if (day < firstDueDay_) {
        dueOnDay_.insert(dueOnDay_.begin(), static_cast<std::size_t>(firstDueDay_ - day), 0);
        firstDueDay_ = day;
    }
    const auto index = static_cast<std::size_t>(day - firstDueDay_);
    if (index >= dueOnDay_.size()) {
        dueOnDay_.resize(index + 1);
    }
    dueOnDay_[index] += change;
}

std::int64_t CardDeck::spreadDueDay(const CardState& state) const {
    const double interval = state.memory.stability * intervalScale_;
    const std::int64_t nominal = state.lastDay + wholeDays(interval);
    const FuzzWindow window = fuzzWindow(interval);
    if (window.first == window.last) {
        return nominal;
    }
    if (interval > MAX_BALANCED_INTERVAL) {
        // The nearest day off the rest days: its load matters little so far ahead.
        for (std::int64_t step = 0; step < 7; ++step) {
            for (const std::int64_t day : {nominal - step, nominal + step}) {
                const std::int64_t days = day - state.lastDay;
                if (days >= window.first && days <= window.last && !isRestDay(restDays_, day)) {
                    return day;
                }
            }
        }
        return nominal;
    }
    // Rest days only where the whole window is of rest days.
    bool anyWorkday = restDays_ == 0;
    for (std::int64_t days = window.first; days <= window.last && !anyWorkday; ++days) {
        anyWorkday = !isRestDay(restDays_, state.lastDay + days);
    }
    std::int64_t best = nominal;
    int bestLoad = std::numeric_limits<int>::max();
    double bestDistance = 0.0;
    for (std::int64_t days = window.first; days <= window.last; ++days) {
        const std::int64_t day = state.lastDay + days;
        if (restDays_ != 0 && anyWorkday && isRestDay(restDays_, day)) {
            continue;
        }
        const int load = cardsDueOn(day);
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
        CardState& card = states_[static_cast<std::size_t>(slot)];
        if (card.reviews > 0) {
            countDueDay(card.dueDay, -1);
        }
        card = CardState{};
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
