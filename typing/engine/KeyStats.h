// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the kept games of one word list say about the player's keys: each letter and pair over
// the last RecentGames games that used it, so that old habits fade as the player improves.
#include "engine/KeysFile.h"
#include "engine/WordSource.h"

#include <cstdint>
#include <span>
#include <vector>

struct LetterStats {
    char32_t Letter = 0;
    int Games = 0; // games counted, at most KeyStats::RecentGames
    int Right = 0, Wrong = 0, Missing = 0, Extra = 0;
    char32_t OftenTypedInstead = 0; // the letter most often typed in its place; 0 for none
    int Timed = 0;                  // keystrokes that reached it from the letter before
    std::int64_t TotalMs = 0;       // the time those took, summed

    int Meant() const { return Right + Wrong + Missing; }
    double MeanMs() const { return Timed > 0 ? double(TotalMs) / Timed : 0.0; }
    // Wrong or missing, of every time it was meant; 0 when it never was.
    double MissRate() const { return Meant() > 0 ? double(Wrong + Missing) / Meant() : 0.0; }
};

struct PairStats {
    char32_t First = 0, Second = 0;
    int Games = 0;
    int Seen = 0, Missed = 0, Timed = 0;
    std::int64_t TotalMs = 0;

    double MissRate() const { return Seen > 0 ? double(Missed) / Seen : 0.0; }
    double MeanMs() const { return Timed > 0 ? double(TotalMs) / Timed : 0.0; }
};

class KeyStats {
public:
    static constexpr int RecentGames = 50;
    // Games of a list read for its statistics: a letter unmet in so many games is history.
    static constexpr std::size_t GamesRead = 1000;
    // Fewer samples than these say too little to call a pair slow.
    static constexpr int MinimumTimed = 5;
    // A letter's miss rate and pace count as if so many letters at the player's average came
    // with them: little evidence stays near the average, and much speaks for itself.
    static constexpr int PriorMeant = 5;
    static constexpr int PriorTimed = 10;
    // Missing this share of the letters or more, a player gains most by slowing down.
    static constexpr double SlowDownMissRate = 0.08;
    // Letters handed to the word source in practice.
    static constexpr int PracticeLetters = 5;

    KeyStats() = default;
    // games: those of one word list, oldest first.
    explicit KeyStats(std::span<const KeptKeys> games);

    // Every letter and pair met, in the order of their code points.
    const std::vector<LetterStats>& Letters() const { return AllLetters; }
    const std::vector<PairStats>& Pairs() const { return AllPairs; }
    const LetterStats* Find(char32_t letter) const;

    // Misses per letter meant, and the mean time to reach a letter, over every letter met.
    double AverageMissRate() const { return AverageMiss; }
    double AverageMs() const { return AveragePaceMs; }

    // A letter's miss rate drawn toward AverageMissRate by PriorMeant letters: 9 of 9 missed
    // ranks above 4 of 100, and 1 of 1 below 9 of 9.
    double SureMissRate(const LetterStats& letter) const;
    // Letters by SureMissRate, the highest first; only letters whose miss rate shows as 1 % or
    // more.
    std::vector<LetterStats> WeakestLetters(int count) const;
    // A letter's mean time to reach it, drawn toward AverageMs by PriorTimed keystrokes.
    double SureMeanMs(const LetterStats& letter) const;
    // Letters slower than the average by SureMeanMs, the slowest first.
    std::vector<LetterStats> SlowestLetters(int count) const;
    // Pairs slowest to type, then most often missed first.
    std::vector<PairStats> WeakestPairs(int count) const;
    // How much worse than the player's average a letter is, missed and slow together: its sure
    // miss rate above the average, in averages, plus its sure pace above the average, in
    // averages; 0 for a letter no worse.
    double Weakness(const LetterStats& letter) const;
    // The PracticeLetters weakest letters, each weighed by its weakness against the weakest
    // one's; none while no letter is worse than the average.
    std::vector<PracticeLetter> LettersToPractise() const;

private:
    std::vector<LetterStats> AllLetters;
    std::vector<PairStats> AllPairs;
    double AverageMiss = 0;
    double AveragePaceMs = 0;
};
