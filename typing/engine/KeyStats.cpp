// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/KeyStats.h"

#include "engine/WordText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

// Walks the games from newest to oldest, so games must come oldest first. Each letter and pair
// then fills its own window of RecentGames games, and sums over those windows become the
// statistics and the averages the ranking methods lean on.
KeyStats::KeyStats(std::span<const KeptKeys> games) {
    std::map<char32_t, LetterStats> letters;
    std::map<std::pair<char32_t, char32_t>, PairStats> pairs;
    std::map<std::pair<char32_t, char32_t>, int> confusions;
    std::set<char32_t> counted; // letters of the game at hand still inside their window
    for (auto game = games.rbegin(); game != games.rend(); ++game) {
        counted.clear();
        for (const LetterCount& count : game->Letters) {
            LetterStats& stats = letters[count.Letter];
            // The window counts games that hold this letter, not games played: of 60 such games
            // the newest 50 are summed and the older 10 skipped.
            if (stats.Games >= RecentGames) {
                continue;
            }
            stats.Letter = count.Letter;
            ++stats.Games;
            stats.Right += count.Right;
            stats.Wrong += count.Wrong;
            stats.Missing += count.Missing;
            stats.Extra += count.Extra;
            counted.insert(count.Letter);
        }
        for (const Confusion& confusion : game->Confusions) {
            // Confusions carry no game count of their own, so they follow the window of the meant
            // letter. That is why the letters of a game are gone through before its confusions.
            if (counted.contains(confusion.Meant)) {
                confusions[{confusion.Meant, confusion.Typed}] += confusion.Count;
            }
        }
        for (const PairCount& count : game->Pairs) {
            PairStats& stats = pairs[{count.First, count.Second}];
            if (stats.Games >= RecentGames) {
                continue;
            }
            stats.First = count.First;
            stats.Second = count.Second;
            ++stats.Games;
            stats.Seen += count.Seen;
            stats.Missed += count.Missed;
            stats.Timed += count.Timed;
            stats.TotalMs += count.TotalMs;
        }
    }
    std::map<char32_t, int> mostConfused;
    for (const auto& [key, count] : confusions) {
        // best starts at 0 and only a higher count replaces it, so on a tie the typed letter with
        // the lowest code point stays, as the map is ordered.
        int& best = mostConfused[key.first];
        if (count > best) {
            best = count;
            letters[key.first].OftenTypedInstead = key.second;
        }
    }
    // A letter's pace is the time it takes to reach it from the letter before.
    for (const auto& [pair, stats] : pairs) {
        // Looked up with find, since indexing would add an entry whose Letter is 0 and spoil the
        // order that Find searches by.
        if (auto found = letters.find(pair.second); found != letters.end()) {
            found->second.Timed += stats.Timed;
            found->second.TotalMs += stats.TotalMs;
        }
    }
    // The map hands out its keys in ascending order, which leaves AllLetters sorted for the binary
    // search in Find.
    for (const auto& [letter, stats] : letters) {
        AllLetters.push_back(stats);
    }
    for (const auto& [pair, stats] : pairs) {
        AllPairs.push_back(stats);
    }
    std::int64_t missed = 0;
    std::int64_t meant = 0;
    std::int64_t timed = 0;
    std::int64_t totalMs = 0;
    // Sums first, divides once, so frequent letters weigh more: 1 miss of 10 and 0 of 90 average
    // 0.01, not 0.05.
    for (const LetterStats& stats : AllLetters) {
        missed += stats.Wrong + stats.Missing;
        meant += stats.Meant();
        timed += stats.Timed;
        totalMs += stats.TotalMs;
    }
    AverageMiss = meant > 0 ? double(missed) / double(meant) : 0.0;
    AveragePaceMs = timed > 0 ? double(totalMs) / double(timed) : 0.0;
}

const LetterStats* KeyStats::Find(char32_t letter) const {
    const auto found = std::lower_bound(
        AllLetters.begin(), AllLetters.end(), letter,
        [](const LetterStats& stats, char32_t wanted) { return stats.Letter < wanted; });
    // lower_bound stops at the next higher letter when the wanted one is absent, hence the
    // comparison. The pointer leads into AllLetters and lasts no longer than it.
    return found != AllLetters.end() && found->Letter == letter ? &*found : nullptr;
}

double KeyStats::SureMissRate(const LetterStats& letter) const {
    // At an average of 0.1, 1 of 1 missed gives 1.5 / 6 = 0.25 and 9 of 9 gives 9.5 / 14 = 0.68. A
    // letter never meant, only typed as an extra, gets the average itself.
    return (letter.Wrong + letter.Missing + PriorMeant * AverageMissRate()) /
           (letter.Meant() + PriorMeant);
}

std::vector<LetterStats> KeyStats::WeakestLetters(int count) const {
    std::vector<LetterStats> weak;
    for (const LetterStats& stats : AllLetters) {
        // Tests the raw rate rounded to whole percents: 1 of 150 passes as 1, 1 of 300 drops out
        // as 0.
        if (std::lround(100 * stats.MissRate()) >= 1) {
            weak.push_back(stats);
        }
    }
    std::sort(weak.begin(), weak.end(), [this](const LetterStats& a, const LetterStats& b) {
        if (SureMissRate(a) != SureMissRate(b)) {
            return SureMissRate(a) > SureMissRate(b);
        }
        if (a.Meant() != b.Meant()) {
            return a.Meant() > b.Meant();
        }
        return a.Letter < b.Letter;
    });
    // A negative count becomes 0 before the cast, which would otherwise make it huge; the min
    // keeps resize from padding the list with empty entries.
    weak.resize(std::min(weak.size(), static_cast<std::size_t>(std::max(count, 0))));
    return weak;
}

double KeyStats::SureMeanMs(const LetterStats& letter) const {
    const double average = AverageMs();
    // With an average of 200 ms, a single keystroke of 500 ms gives 2500 / 11 = 227 ms, while ten
    // of them give 7000 / 20 = 350 ms.
    return (double(letter.TotalMs) + PriorTimed * average) / (letter.Timed + PriorTimed);
}

std::vector<LetterStats> KeyStats::SlowestLetters(int count) const {
    const double average = AverageMs();
    std::vector<LetterStats> slow;
    for (const LetterStats& stats : AllLetters) {
        if (stats.Timed > 0 && SureMeanMs(stats) > average) {
            slow.push_back(stats);
        }
    }
    std::sort(slow.begin(), slow.end(), [this](const LetterStats& a, const LetterStats& b) {
        if (SureMeanMs(a) != SureMeanMs(b)) {
            return SureMeanMs(a) > SureMeanMs(b);
        }
        return a.Letter < b.Letter;
    });
    slow.resize(std::min(slow.size(), static_cast<std::size_t>(std::max(count, 0))));
    return slow;
}

std::vector<PairStats> KeyStats::WeakestPairs(int count) const {
    std::vector<PairStats> weak;
    for (const PairStats& stats : AllPairs) {
        // Pairs are ranked by their raw mean, with no pull toward an average, so this threshold
        // alone keeps out chance results. A pair that is always missed has no timed keystrokes and
        // is left out too.
        if (stats.Timed >= MinimumTimed) {
            weak.push_back(stats);
        }
    }
    std::sort(weak.begin(), weak.end(), [](const PairStats& a, const PairStats& b) {
        if (a.MeanMs() != b.MeanMs()) {
            return a.MeanMs() > b.MeanMs();
        }
        if (a.MissRate() != b.MissRate()) {
            return a.MissRate() > b.MissRate();
        }
        return std::tie(a.First, a.Second) < std::tie(b.First, b.Second);
    });
    weak.resize(std::min(weak.size(), static_cast<std::size_t>(std::max(count, 0))));
    return weak;
}

double KeyStats::Weakness(const LetterStats& letter) const {
    // A player who misses almost nothing still has a worst key: the floor keeps the scale sane.
    const double averageMiss = std::max(AverageMissRate(), 0.01);
    // Only the divisor has the floor; the excess is taken over the real average. Average 0.04 and
    // sure rate 0.10 give 1.5. Clamping at 0 keeps a letter's accuracy from hiding its slowness,
    // and the reverse.
    const double missed = std::max(0.0, SureMissRate(letter) - AverageMissRate()) / averageMiss;
    const double averageMs = AverageMs();
    // A sure pace of 250 ms against an average of 200 adds 0.25. The average can be 0 even with
    // timed keystrokes, when every gap was 0 ms, so it is checked before dividing.
    const double slow =
        letter.Timed > 0 && averageMs > 0 ? std::max(0.0, SureMeanMs(letter) / averageMs - 1) : 0;
    return missed + slow;
}

std::vector<PracticeLetter> KeyStats::LettersToPractise() const {
    std::vector<std::pair<double, char32_t>> weak;
    for (const LetterStats& stats : AllLetters) {
        if (const double weakness = Weakness(stats); weakness > 0) {
            weak.emplace_back(weakness, stats.Letter);
        }
    }
    std::sort(weak.begin(), weak.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    weak.resize(std::min(weak.size(), static_cast<std::size_t>(PracticeLetters)));
    std::vector<PracticeLetter> letters;
    for (const auto& [weakness, letter] : weak) {
        // The front holds the highest weakness, so weights run from 1 downward but stay above 0:
        // 1.75 and 0.7 become 1 and 0.4. Only weaknesses above 0 were kept, so the divisor is
        // never 0, and an empty list skips the loop.
        letters.push_back({letter, weakness / weak.front().first});
    }
    return letters;
}
