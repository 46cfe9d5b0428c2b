// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/LearnLetters.h"

#include <algorithm>
#include <map>

// Works out which letters of a word list are open to the player. The letters are ranked by
// frequency, and the unlocked ones are always the front part of that ranking. Unlock lengthens
// this part first until enough words can be spelled with it, then for as long as ProgressOf finds
// every letter in it at both targets. Nothing is kept between calls, so the result follows the
// words and statistics passed in and may shrink as well as grow.
bool MadeOf(std::u32string_view word, std::span<const char32_t> letters) {
    return std::all_of(word.begin(), word.end(), [&](char32_t c) {
        return std::find(letters.begin(), letters.end(), c) != letters.end();
    });
}

namespace {

int WordsMadeOf(std::span<const std::u32string> words, std::span<const char32_t> letters) {
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [&](const auto& word) { return MadeOf(word, letters); }));
}

LetterProgress ProgressOf(char32_t letter, const KeyStats& stats) {
    LetterProgress progress{.Letter = letter};
    const LetterStats* found = stats.Find(letter);
    // With too little to judge by, Known and Reached stay false, so a letter hardly met yet holds
    // back the next one.
    if (found == nullptr || found->Meant() < LearnLetters::MinimumMeant ||
        found->Timed < KeyStats::MinimumTimed)
        return progress;
    progress.Known = true;
    progress.MeanMs = stats.SureMeanMs(*found);
    progress.Accuracy = 1 - stats.SureMissRate(*found);
    progress.Reached = progress.MeanMs <= LearnLetters::TargetMs &&
                       progress.Accuracy >= LearnLetters::TargetAccuracy;
    return progress;
}

} // namespace

std::vector<char32_t> LearnLetters::ByFrequency(std::span<const std::u32string> words) {
    std::map<char32_t, long> counts;
    for (const std::u32string& word : words)
        for (const char32_t letter : word)
            ++counts[letter];
    std::vector<std::pair<char32_t, long>> ranked(counts.begin(), counts.end());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::vector<char32_t> letters;
    for (const auto& [letter, count] : ranked)
        letters.push_back(letter);
    return letters;
}

LearntLetters LearnLetters::Unlock(std::span<const std::u32string> words, const KeyStats& stats) {
    const std::vector<char32_t> order = ByFrequency(words);
    // Half the list, but at least 1 and at most 12: a list of 30 words wants 12, one of 10 wants
    // 5, a single word wants 1.
    const int wanted = std::min(MinimumWords, std::max(1, static_cast<int>(words.size()) / 2));
    LearntLetters learnt;
    std::size_t count = std::min<std::size_t>(FirstLetters, order.size());
    // Captures count by reference, so each call spans the letters unlocked at that moment.
    auto unlocked = [&] { return std::span<const char32_t>(order.data(), count); };
    while (count < order.size() && WordsMadeOf(words, unlocked()) < wanted) {
        ++count;
        learnt.Widened = true;
    }
    // Each letter mastered opens the next, so a player who has them all goes on at once.
    while (count < order.size() &&
           std::all_of(unlocked().begin(), unlocked().end(),
                       [&](char32_t c) { return ProgressOf(c, stats).Reached; }))
        ++count;
    learnt.Unlocked.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
    // 0 can mark the end only because no word holds a NUL letter.
    learnt.Next = count < order.size() ? order[count] : 0;
    for (const char32_t letter : learnt.Unlocked)
        learnt.Progress.push_back(ProgressOf(letter, stats));
    return learnt;
}
