// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/CardDeck.h"

#include "dictionary/RecordFields.h"
#include "text/PairKey.h"
#include "text/Text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// As in Anki's load balancer: a card sent months ahead takes the day of its interval (or the
// nearest off the rest days), since the days that far ahead fill evenly.
constexpr double MAX_BALANCED_INTERVAL = 90.0;
constexpr unsigned ALL_WEEKDAYS = 0x7F;
// The learner's habit: the days looked back over (a break as long starts a new habit), the
// weekdays reviewed on in them that make the others rest days, and the days of study before
// a habit shows, so that a weekday not yet come round since the start is no rest day.
constexpr std::int64_t HABIT_DAYS = 28;
constexpr int HABIT_WEEKDAYS = 3;
constexpr std::int64_t HABIT_SHOWS = 7;

// Turns the review log into one memory state per card. The constructor works out each record's
// lesson and fingerprint once, and matchingSlot() uses them to find the card an entry belongs to.
// replay() rebuilds every state from the whole log, while apply() adds a single new review; both
// go through fold(), which needs a card's reviews in order of time, then grade. That order is
// tested here, and an entry equal in both still counts as coming after.
bool comesAfter(const ReviewEntry& entry, const CardState& state) {
    return entry.time > state.lastReview ||
           (entry.time == state.lastReview && entry.grade >= state.lastGrade);
}

// The pair a record holds by the import's duplicate rule, as a fingerprint, since two pairs
// whose fingerprints meet are as unlikely as two records'.
std::uint64_t pairKey(int lesson, const WordRecord& record, CodePage page) {
    return recordFingerprint(
        matchingPairKey(lesson, record.turkish, record.english, matchingMap(page)));
}

} // namespace

CardDeck::CardDeck(std::span<const WordRecord> records, CodePage page, LearnerCalendar calendar,
                   const ReviewSettings& settings, const FsrsParameters& parameters)
    : records_(records.begin(), records.end()), named_(records.size()),
      byFingerprint_(records.size()), byPair_(records.size()), page_(page),
      states_(2 * records.size()), calendar_(std::move(calendar)),
      givenRestDays_(settings.restDays), model_(parameters),
      intervalScale_(intervalScale(settings.retention, parameters)) {
    lessons_.reserve(records.size());
    for (std::size_t index = 0; index < records.size(); ++index) {
        const WordRecord& record = records[index];
        const int lesson = lessonValue({record.lesson.data(), record.lesson.size()});
        lessons_.push_back(lesson);
        Named& named = named_[index];
        named.fingerprint = recordFingerprint(record);
        if (lesson <= 0) {
            continue;
        }
        const auto number = static_cast<std::uint16_t>(index + 1);
        named.holder = byPair_.insert(pairKey(lesson, record, page), number);
        byFingerprint_.insert(named.fingerprint, named.holder);
    }
}

int CardDeck::slotOf(std::uint16_t record, Direction direction) {
    // Record 5 with English shown gives 2 * 4 + 1 = 9, and 9 / 2 leads back to index 4. Records
    // count from 1.
    return 2 * (record - 1) + (direction == Direction::TurkishShown ? 0 : 1);
}

bool CardDeck::hasCard(int slot) const {
    return named_[static_cast<std::size_t>(slot / 2)].holder == recordNumber(slot);
}

Direction CardDeck::direction(int slot) const {
    return slot % 2 == 0 ? Direction::TurkishShown : Direction::EnglishShown;
}

CardKey CardDeck::key(int slot) const {
    return {recordNumber(slot), named_[static_cast<std::size_t>(slot / 2)].fingerprint,
            direction(slot)};
}

ReviewEntry CardDeck::entryFor(int slot, std::int64_t time, Grade grade) const {
    const CardKey card = key(slot);
    return {time, card.fingerprint, card.record, card.direction, grade};
}

int CardDeck::cardOf(const ReviewEntry& entry) const {
    // Most reviews name the record that still holds their bytes: no search for those.
    const std::size_t index = entry.record - 1u;
    const std::uint16_t holder =
        index < named_.size() && named_[index].fingerprint == entry.fingerprint
            ? named_[index].holder
            : byFingerprint_.recordOf(entry.fingerprint);
    return holder == 0 ? -1 : slotOf(holder, entry.direction);
}

int CardDeck::cardOf(const ReviewEntry& entry, std::vector<Named>& moved) const {
    // A pair that stands elsewhere now is named by one record number and its bytes in each of
    // its reviews: the search is made once for them all.
    const std::size_t index = entry.record - 1u;
    if (index >= named_.size() || named_[index].fingerprint == entry.fingerprint) {
        return cardOf(entry);
    }
    Named& last = moved[index];
    if (last.fingerprint != entry.fingerprint || last.holder == 0) {
        last = {entry.fingerprint, byFingerprint_.recordOf(entry.fingerprint)};
    }
    return last.holder == 0 ? -1 : slotOf(last.holder, entry.direction);
}

int CardDeck::cardOfPair(const WordRecord& pair, Direction direction) const {
    const int lesson = lessonValue({pair.lesson.data(), pair.lesson.size()});
    const std::uint16_t holder = byPair_.recordOf(pairKey(lesson, pair, page_));
    return holder == 0 ? -1 : slotOf(holder, direction);
}

void CardDeck::followEdits(std::span<const PairEdit> edits) {
    // Edits are followed, from form to form, to a form the dictionary holds; a form it holds
    // keeps its own reviews. One form edited two ways (on two machines apart, one copy of the
    // dictionary kept) goes where the kept copy has it, the later edit tried first.
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> next;
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        next[edit->from].push_back(edit->to);
    }
    std::vector<std::pair<std::uint64_t, std::uint16_t>> found;
    for (const auto& [from, targets] : next) {
        if (byFingerprint_.recordOf(from) != 0) {
            continue;
        }
        std::vector<std::uint64_t> forms(targets.rbegin(), targets.rend());
        std::unordered_set<std::uint64_t> seen{from};
        while (!forms.empty()) {
            const std::uint64_t form = forms.back();
            forms.pop_back();
            if (!seen.insert(form).second) {
                continue; // an edit back to an earlier form
            }
            if (const std::uint16_t held = byFingerprint_.recordOf(form); held != 0) {
                found.emplace_back(from, held);
                break;
            }
            if (const auto onward = next.find(form); onward != next.end()) {
                forms.insert(forms.end(), onward->second.rbegin(), onward->second.rend());
            }
        }
    }
    for (const auto& [from, record] : found) {
        byFingerprint_.insert(from, record);
    }
}

void CardDeck::fold(int slot, const ReviewEntry& entry, std::int64_t now) {
    CardState& state = states_[static_cast<std::size_t>(slot)];
    const bool first = state.reviews == 0;
    if (!first) {
        --dueOnDay_[dayIndex(state.dueDay)];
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
    const RestDays restDays = studiedOn(day);
    // Every day the review may fall due on is counted from here on, so that the days of its
    // window are read without bounds.
    coverDays(day + 1, day + MAX_INTERVAL_DAYS);
    state.dueDay = spreadDueDay(day, state.memory.stability * intervalScale_, restDays);
    ++dueOnDay_[dayIndex(state.dueDay)];
}

RestDays CardDeck::studiedOn(std::int64_t day) {
    if (day - habit_.last >= HABIT_DAYS) {
        habit_.since = day;
    }
    habit_.last = std::max(habit_.last, day);
    std::int64_t& weekdaysLast = habit_.lastOn[static_cast<std::size_t>(weekdayOf(day))];
    weekdaysLast = std::max(weekdaysLast, day);
    return restDaysOn(day);
}

RestDays CardDeck::restDaysOn(std::int64_t day) const {
    if (givenRestDays_) {
        return *givenRestDays_;
    }
    if (day - habit_.since < HABIT_SHOWS) {
        return 0;
    }
    unsigned reviewed = 0;
    for (std::size_t weekday = 0; weekday < habit_.lastOn.size(); ++weekday) {
        reviewed |= static_cast<unsigned>(habit_.lastOn[weekday] > day - HABIT_DAYS) << weekday;
    }
    return std::popcount(reviewed) >= HABIT_WEEKDAYS
               ? static_cast<RestDays>(~reviewed & ALL_WEEKDAYS)
               : RestDays{0};
}

void CardDeck::coverDays(std::int64_t first, std::int64_t last) {
    if (dueOnDay_.empty()) {
        firstDueDay_ = first;
    } else if (first < firstDueDay_) {
        dueOnDay_.insert(dueOnDay_.begin(), static_cast<std::size_t>(firstDueDay_ - first), 0);
        firstDueDay_ = first;
    }
    if (last >= firstDueDay_ + static_cast<std::int64_t>(dueOnDay_.size())) {
        dueOnDay_.resize(static_cast<std::size_t>(last - firstDueDay_ + 1));
    }
}

std::int64_t CardDeck::spreadDueDay(std::int64_t lastDay, double interval,
                                    RestDays restDays) const {
    const std::int64_t nominal = lastDay + wholeDays(interval);
    // Most reviews end here, before the window is worked out: a short interval has none, and a
    // long one keeps its own day unless that is a rest day.
    if (interval < MIN_FUZZED_INTERVAL ||
        (interval > MAX_BALANCED_INTERVAL && (restDays == 0 || !isRestDay(restDays, nominal)))) {
        return nominal;
    }
    const FuzzWindow window = fuzzWindow(interval);
    if (window.first == window.last) {
        return nominal;
    }
    if (interval > MAX_BALANCED_INTERVAL) {
        // The nearest day off the rest days: its load matters little so far ahead.
        for (std::int64_t step = 1; step < 7; ++step) {
            for (const std::int64_t day : {nominal - step, nominal + step}) {
                const std::int64_t days = day - lastDay;
                if (days >= window.first && days <= window.last && !isRestDay(restDays, day)) {
                    return day;
                }
            }
        }
        return nominal;
    }
    // Rest days only where the whole window is of rest days.
    bool anyWorkday = restDays == 0;
    for (std::int64_t days = window.first; days <= window.last && !anyWorkday; ++days) {
        anyWorkday = !isRestDay(restDays, lastDay + days);
    }
    // The day with the fewest cards, the nearest to the interval of those, the earlier of two.
    std::int64_t best = nominal;
    int bestLoad = std::numeric_limits<int>::max();
    double bestDistance = 0.0;
    for (std::int64_t days = window.first; days <= window.last; ++days) {
        const std::int64_t day = lastDay + days;
        if (restDays != 0 && anyWorkday && isRestDay(restDays, day)) {
            continue;
        }
        const int load = dueOnDay_[dayIndex(day)];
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
    habit_ = Habit{};
    // Nearly every card's reviews stand in the log in time order; only cards whose do not
    // (merged logs, a clock set back) are sorted and folded again afterwards.
    std::vector<bool> unordered(states_.size());
    bool anyUnordered = false;
    std::vector<Named> moved(named_.size());
    for (const ReviewEntry& entry : entries) {
        const int slot = cardOf(entry, moved);
        if (slot < 0) {
            continue;
        }
        const CardState& state = states_[static_cast<std::size_t>(slot)];
        if (state.reviews == 0 || comesAfter(entry, state)) {
            fold(slot, entry, now);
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
        CardState& card = states_[static_cast<std::size_t>(slot)];
        if (card.reviews > 0) {
            --dueOnDay_[dayIndex(card.dueDay)];
        }
        card = CardState{};
    }
    for (const auto& [slot, entry] : again) {
        fold(slot, entry, now);
    }
}

bool CardDeck::apply(const ReviewEntry& entry, std::int64_t now) {
    const int slot = cardOf(entry);
    if (slot < 0) {
        return true; // a review of no card: nothing to add to
    }
    const CardState& state = states_[static_cast<std::size_t>(slot)];
    if (state.reviews > 0 && !comesAfter(entry, state)) {
        return false;
    }
    fold(slot, entry, now);
    return true;
}
