// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeysReport.h"

#include "app/KeyboardLayouts.h"
#include "app/Texts.h"
#include "engine/WordText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A key stands for its letter in every case: the letters kept under Respect Case come together.
std::map<char32_t, LetterStats> ByKey(const KeyStats& stats, Folding folding) {
    std::map<char32_t, LetterStats> keys;
    // Right, wrong and the other counts add up, but Games takes the larger: one game may hold both
    // "a" and "A", and a sum would count it twice. With 3 and 5 games the key shows 5.
    for (const LetterStats& letter : stats.Letters()) {
        LetterStats& key = keys[FoldCase(letter.Letter, folding)];
        key.Letter = FoldCase(letter.Letter, folding);
        key.Games = std::max(key.Games, letter.Games);
        key.Right += letter.Right;
        key.Wrong += letter.Wrong;
        key.Missing += letter.Missing;
        key.Extra += letter.Extra;
        key.Timed += letter.Timed;
        key.TotalMs += letter.TotalMs;
        // The first letter of the group that has such a character supplies it; the others do not
        // replace it.
        if (key.OftenTypedInstead == 0)
            key.OftenTypedInstead = letter.OftenTypedInstead;
    }
    return keys;
}

// A letter key is labelled with its capital, as printed on it; any other with its own character.
std::string KeyLabel(const KeyboardKey& key) {
    // Both foldings are tried because Turkish pairs its dotted and dotless i differently. "qQ"
    // folds together and is labelled Q; "1!" does not, and is labelled 1.
    const bool letter = FoldCase(key.Shifted, Folding::Common) == key.Plain ||
                        FoldCase(key.Shifted, Folding::Turkish) == key.Plain;
    return LetterText(letter && key.Shifted != key.Plain ? key.Shifted : key.Plain);
}

int Percent(double rate) {
    // Rounds to the nearest whole percent: a rate of 0.126 gives 13.
    return static_cast<int>(std::lround(rate * 100));
}

std::string Hover(const std::string& label, const LetterStats& key) {
    char text[320];
    std::snprintf(text, sizeof text, KeyHoverFormat, label.c_str(), Percent(key.MissRate()),
                  key.Meant(), key.Right, key.Wrong, key.Missing, key.Extra);
    std::string hover = text;
    if (key.Games == 1) {
        hover += KeyOverOneGame;
    } else {
        std::snprintf(text, sizeof text, KeyOverGamesFormat, key.Games);
        hover += text;
    }
    if (key.OftenTypedInstead != 0)
        hover.append("\n").append(KeyTypedInstead).append(LetterText(key.OftenTypedInstead));
    if (key.Timed > 0) {
        std::snprintf(text, sizeof text, KeyPaceFormat, std::lround(key.MeanMs()));
        hover.append("\n").append(text);
    }
    return hover;
}

// 0 at the player's average pace or faster, 1 at twice the average or slower.
double Slowness(const KeyStats& stats, const LetterStats& key) {
    // -1 means there is no pace to compare, and lies outside the 0 to 1 scale. With an average of
    // 200 ms, a key at 300 gives 0.5, one at 400 or more gives 1, and one at 150 gives 0. The
    // check also keeps the division from an average of zero.
    const double average = stats.AverageMs();
    if (key.Timed == 0 || average <= 0)
        return -1;
    return std::clamp(stats.SureMeanMs(key) / average - 1, 0.0, 1.0);
}

// A letter or pair never timed has no pace to show.
std::string Pace(double meanMs) {
    return meanMs > 0 ? std::to_string(std::lround(meanMs)) + " ms" : std::string();
}

std::string MissedText(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, KeysMissedFormat, Percent(rate));
    return text;
}

} // namespace

std::string LetterList(std::span<const PracticeLetter> letters) {
    std::vector<char32_t> plain;
    for (const PracticeLetter& letter : letters)
        plain.push_back(letter.Letter);
    return LetterList(plain);
}

std::string LetterList(std::span<const char32_t> letters) {
    std::string list;
    for (const char32_t letter : letters) {
        if (!list.empty())
            list += ", ";
        list += LetterText(letter);
    }
    return list;
}

std::string LearningLine(const LearntLetters& learnt) {
    if (learnt.Unlocked.empty())
        return {};
    std::string line = KeysLearning + LetterList(learnt.Unlocked);
    if (learnt.Widened)
        line += KeysLearningWidened;
    line += learnt.Next != 0 ? KeysLearningNext + LetterText(learnt.Next) : KeysLearningAll;
    // Collects the letters still short of the targets: first those with figures, one by one, then
    // the unknown ones together.
    std::string short_;
    std::vector<char32_t> unknown;
    for (const LetterProgress& letter : learnt.Progress) {
        if (!letter.Known)
            unknown.push_back(letter.Letter);
        // Letters that have reached the targets need no mention, and unknown ones have no figures
        // to print, so they wait for the shared entry after the loop.
        if (letter.Reached || !letter.Known)
            continue;
        char figures[80];
        // Accuracy is a fraction here: 412 ms and 0.91 print as "412 ms, 91 %".
        std::snprintf(figures, sizeof figures, "%.0f ms, %.0f %%", letter.MeanMs,
                      100 * letter.Accuracy);
        short_ += (short_.empty() ? "" : "; ") + LetterText(letter.Letter) + " " + figures;
    }
    if (!unknown.empty())
        short_ += (short_.empty() ? "" : "; ") + LetterList(unknown) + " " + KeysLearningUnknown;
    // What is still short matters only while another letter waits to be unlocked; with none left,
    // the list gathered above is dropped.
    if (learnt.Next != 0 && !short_.empty()) {
        char head[80];
        std::snprintf(head, sizeof head, KeysLearningShort, LearnLetters::TargetMs,
                      100 * LearnLetters::TargetAccuracy);
        line += head + short_;
    }
    return line;
}

std::string AdviceLine(const KeyStats& stats, bool practising) {
    // The order decides which advice wins. Without a weak key or pair there is none, whatever the
    // miss rate; then a high miss rate comes before the weak keys, and these before the pairs.
    const bool weakKeys = !stats.LettersToPractise().empty();
    // One pair is enough to ask for, as only its existence counts.
    if (!weakKeys && stats.WeakestPairs(1).empty())
        return {};
    if (stats.AverageMissRate() >= KeyStats::SlowDownMissRate) {
        char text[240];
        std::snprintf(text, sizeof text, AdviceSlowDownFormat, Percent(stats.AverageMissRate()));
        return text;
    }
    if (weakKeys)
        return practising ? AdviceKeepPractising : AdvicePractise;
    return AdvicePairs;
}

KeysView MakeKeysView(const KeyStats& stats, int layout, Folding folding,
                      std::span<const PracticeLetter> practised) {
    // Every layout is filled in, not just the one shown, and in the order of KeyboardLayouts():
    // the index passed in, and the one ShowResults gets back from the dialog, count in that order.
    KeysView view;
    view.Tab = KeysTab;
    view.LayoutLabel = KeysLayoutLabel;
    view.ColourLabel = KeysColourLabel;
    view.Colourings = {KeysByMisses, KeysBySpeed};
    view.LettersTitle = KeysLettersTitle;
    view.PairsTitle = KeysPairsTitle;
    view.EmptyText = KeysEmpty;
    view.Advice = AdviceLine(stats, !practised.empty());
    if (!practised.empty())
        view.Practising = std::string(KeysPractising).append(LetterList(practised));
    view.Layout = layout;

    // Grouped once, since the figures are the same whichever layout draws them.
    const std::map<char32_t, LetterStats> keys = ByKey(stats, folding);
    for (const KeyboardLayout& source : KeyboardLayouts()) {
        KeyboardView keyboard;
        keyboard.Name = source.Name;
        for (std::size_t row = 0; row < source.Rows.size(); ++row) {
            // There is an indent for every row: the parser refuses a file where the numbers
            // differ, and the built-in layout has four of each.
            keyboard.Indent.push_back(source.Indent[row]);
            std::vector<KeyCap>& caps = keyboard.Rows.emplace_back();
            for (const KeyboardKey& key : KeysOfRow(source.Rows[row])) {
                KeyCap cap;
                cap.Label = KeyLabel(key);
                // The lookup must fold as ByKey did, or a key would miss its own figures. A letter
                // never meant has no miss rate to show, so its cap keeps the default values.
                if (const auto found = keys.find(FoldCase(key.Plain, folding));
                    found != keys.end() && found->second.Meant() > 0) {
                    cap.MissRate = found->second.MissRate();
                    cap.Slowness = Slowness(stats, found->second);
                    cap.Hover = Hover(cap.Label, found->second);
                }
                // Keys without figures are added as well, so that the keyboard is drawn whole and
                // the others keep their places.
                caps.push_back(std::move(cap));
            }
        }
        view.Layouts.push_back(std::move(keyboard));
    }

    // These rows come from the statistics themselves, not from the grouped keys, so letters kept
    // apart by case are listed apart here though they share a key on the keyboard.
    for (const LetterStats& letter : stats.WeakestLetters(10))
        view.WeakLetters.push_back(
            {LetterText(letter.Letter), MissedText(letter.MissRate()), Pace(letter.MeanMs())});
    // A pair is labelled with its two letters in typing order, and its pace stays blank when it
    // was never timed.
    for (const PairStats& pair : stats.WeakestPairs(10))
        view.WeakPairs.push_back({LetterText(pair.First) + LetterText(pair.Second),
                                  MissedText(pair.MissRate()), Pace(pair.MeanMs())});
    return view;
}
