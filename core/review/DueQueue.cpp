// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/DueQueue.h"

#include "text/Selection.h"

#include <algorithm>
#include <map>

namespace {

bool chosen(const LessonChoice& lessons, const CardDeck& deck, int slot) {
    return !lessons || lessons({deck.record(slot).lesson.data(), deck.record(slot).lesson.size()});
}

} // namespace

LessonChoice chosenLessons(std::string_view selection) {
    return [wanted = expandSelection(selection)](std::string_view lessonField) {
        return takesLessonField(wanted, lessonField);
    };
}

std::vector<int> buildDueQueue(const CardDeck& deck, const LessonChoice& lessons,
                               const ReviewSettings& settings, ReviewDay day) {
    std::vector<std::pair<std::int64_t, int>> due; // due time, slot
    std::vector<int> fresh;
    int startedToday = 0;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (!deck.hasCard(slot)) {
            continue;
        }
        const CardState& state = deck.state(slot);
        if (state.reviews > 0 && state.firstReview >= day.start) {
            ++startedToday; // in any lesson: the allowance is the learner's, not a lesson's
        }
        if (!chosen(lessons, deck, slot)) {
            continue;
        }
        if (state.reviews == 0) {
            fresh.push_back(slot);
        } else if (const std::int64_t time = deck.dueTime(slot, settings.retention);
                   time <= day.now) {
            due.emplace_back(time, slot);
        }
    }
    std::sort(due.begin(), due.end());
    std::vector<int> queue;
    queue.reserve(due.size() + fresh.size());
    for (const auto& [time, slot] : due) {
        queue.push_back(slot);
    }
    const auto allowance = static_cast<std::size_t>(std::max(0, settings.newPerDay - startedToday));
    queue.insert(queue.end(), fresh.begin(),
                 fresh.begin() + static_cast<std::ptrdiff_t>(std::min(allowance, fresh.size())));
    return queue;
}

std::vector<LessonProgress> progressByLesson(const CardDeck& deck, double retention,
                                             ReviewDay day) {
    std::map<int, LessonProgress> lessons;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (!deck.hasCard(slot)) {
            continue;
        }
        LessonProgress& progress = lessons[deck.lesson(slot)];
        progress.lesson = deck.lesson(slot);
        const CardState& state = deck.state(slot);
        if (state.reviews == 0) {
            ++progress.fresh;
            continue;
        }
        ++(state.memory.stability > KNOWN_STABILITY_DAYS ? progress.known : progress.learning);
        const std::int64_t days = (deck.dueTime(slot, retention) - day.start) / SECONDS_PER_DAY;
        if (deck.dueTime(slot, retention) < day.start + SECONDS_PER_DAY) {
            ++progress.dueToday;
        } else if (days <= PROGRESS_DAYS) {
            ++progress.dueOnDay[static_cast<std::size_t>(days - 1)];
        }
    }
    std::vector<LessonProgress> list;
    for (const auto& [lesson, progress] : lessons) {
        list.push_back(progress);
    }
    return list;
}

int dueByTomorrow(const CardDeck& deck, const LessonChoice& lessons, double retention,
                  ReviewDay day) {
    int count = 0;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (deck.hasCard(slot) && chosen(lessons, deck, slot) && deck.state(slot).reviews > 0 &&
            deck.dueTime(slot, retention) < day.start + 2 * SECONDS_PER_DAY) {
            ++count;
        }
    }
    return count;
}

std::string dueSummary(const CardDeck& deck, double retention, std::int64_t now) {
    int due = 0;
    int fresh = 0;
    int cards = 0;
    for (int slot = 0; slot < deck.slots(); ++slot) {
        if (!deck.hasCard(slot)) {
            continue;
        }
        ++cards;
        if (deck.state(slot).reviews == 0) {
            ++fresh;
        } else if (deck.dueTime(slot, retention) <= now) {
            ++due;
        }
    }
    return std::to_string(due) + " due, " + std::to_string(fresh) + " new, " +
           std::to_string(cards) + " cards";
}
