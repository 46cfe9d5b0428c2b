// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyStats.h"

#include "WordText.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

KeyStats::KeyStats(std::span<const KeptKeys> games) {
    std::map<char32_t, LetterStats> letters;
    std::map<std::pair<char32_t, char32_t>, PairStats> pairs;
    std::map<std::pair<char32_t, char32_t>, int> confusions;
    std::set<char32_t> counted; // letters of the game at hand still inside their window
    for (auto game = games.rbegin(); game != games.rend(); ++game) {
        counted.clear();
        for (const LetterCount& count : game->Letters) {
            LetterStats& stats = letters[count.Letter];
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
        int& best = mostConfused[key.first];
        if (count > best) {
            best = count;
            letters[key.first].OftenTypedInstead = key.second;
        }
    }
    // A letter's pace is the time it takes to reach it from the letter before.
    for (const auto& [pair, stats] : pairs) {
        if (auto found = letters.find(pair.second); found != letters.end()) {
            found->second.Timed += stats.Timed;
            found->second.TotalMs += stats.TotalMs;
        }
    }
    for (const auto& [letter, stats] : letters) {
        AllLetters.push_back(stats);
    }
    for (const auto& [pair, stats] : pairs) {
        AllPairs.push_back(stats);
    }
}

const LetterStats* KeyStats::Find(char32_t letter) const {
    const auto found = std::lower_bound(
        AllLetters.begin(), AllLetters.end(), letter,
        [](const LetterStats& stats, char32_t wanted) { return stats.Letter < wanted; });
    return found != AllLetters.end() && found->Letter == letter ? &*found : nullptr;
}

std::vector<LetterStats> KeyStats::WeakestLetters(int count) const {
    std::vector<LetterStats> weak;
    for (const LetterStats& stats : AllLetters) {
        if (stats.Meant() >= MinimumMeant && stats.Wrong + stats.Missing > 0) {
            weak.push_back(stats);
        }
    }
    std::sort(weak.begin(), weak.end(), [](const LetterStats& a, const LetterStats& b) {
        if (a.MissRate() != b.MissRate()) {
            return a.MissRate() > b.MissRate();
        }
        if (a.Meant() != b.Meant()) {
            return a.Meant() > b.Meant();
        }
        return a.Letter < b.Letter;
    });
    weak.resize(std::min(weak.size(), static_cast<std::size_t>(std::max(count, 0))));
    return weak;
}

std::vector<PairStats> KeyStats::WeakestPairs(int count) const {
    std::vector<PairStats> weak;
    for (const PairStats& stats : AllPairs) {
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

std::vector<char32_t> KeyStats::LettersToPractise() const {
    std::vector<char32_t> letters;
    for (const LetterStats& stats : WeakestLetters(PracticeLetters)) {
        letters.push_back(stats.Letter);
    }
    return letters;
}
