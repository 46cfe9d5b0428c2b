// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeysReport.h"

#include "KeyboardLayouts.h"
#include "Texts.h"
#include "WordText.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

namespace {

// A key stands for its letter in every case: the letters kept under Respect Case come together.
std::map<char32_t, LetterStats> ByKey(const KeyStats& stats, Folding folding) {
    std::map<char32_t, LetterStats> keys;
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
        if (key.OftenTypedInstead == 0)
            key.OftenTypedInstead = letter.OftenTypedInstead;
    }
    return keys;
}

// A letter key is labelled with its capital, as printed on it; any other with its own character.
std::string KeyLabel(const KeyboardKey& key) {
    const bool letter = FoldCase(key.Shifted, Folding::Common) == key.Plain ||
                        FoldCase(key.Shifted, Folding::Turkish) == key.Plain;
    return LetterText(letter && key.Shifted != key.Plain ? key.Shifted : key.Plain);
}

int Percent(double rate) {
    return static_cast<int>(std::lround(rate * 100));
}

std::string Hover(const std::string& label, const LetterStats& key) {
    char text[320];
    std::snprintf(text, sizeof text, KeyHoverFormat, label.c_str(), Percent(key.MissRate()),
                  key.Meant(), key.Right, key.Wrong, key.Missing, key.Extra, key.Games);
    std::string hover = text;
    if (key.OftenTypedInstead != 0)
        hover += "\n" + std::string(KeyTypedInstead) + LetterText(key.OftenTypedInstead);
    if (key.Timed > 0) {
        std::snprintf(text, sizeof text, KeyPaceFormat, std::lround(key.MeanMs()));
        hover += "\n" + std::string(text);
    }
    return hover;
}

} // namespace

std::string AdviceLine(const KeyStats& stats) {
    std::string advice;
    auto add = [&advice](const std::string& part) {
        advice += advice.empty() ? AdviceStart : AdviceSeparator;
        advice += part;
    };
    char figure[32];
    const std::vector<LetterStats> letters = stats.WeakestLetters(2);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        std::snprintf(figure, sizeof figure, i == 0 ? AdviceFirstLetterFormat : AdviceLetterFormat,
                      Percent(letters[i].MissRate()));
        add(LetterText(letters[i].Letter) + figure);
    }
    for (const PairStats& pair : stats.WeakestPairs(1)) {
        std::snprintf(figure, sizeof figure, AdvicePairFormat, std::lround(pair.MeanMs()));
        add(LetterText(pair.First) + LetterText(pair.Second) + figure);
    }
    return advice;
}

KeysView MakeKeysView(const KeyStats& stats, int layout, Folding folding) {
    KeysView view;
    view.Tab = KeysTab;
    view.LayoutLabel = KeysLayoutLabel;
    view.LettersTitle = KeysLettersTitle;
    view.PairsTitle = KeysPairsTitle;
    view.EmptyText = KeysEmpty;
    view.Advice = AdviceLine(stats);
    view.Layout = layout;

    const std::map<char32_t, LetterStats> keys = ByKey(stats, folding);
    for (const KeyboardLayout& source : KeyboardLayouts()) {
        KeyboardView keyboard;
        keyboard.Name = source.Name;
        for (std::size_t row = 0; row < source.Rows.size(); ++row) {
            keyboard.Indent.push_back(source.Indent[row]);
            std::vector<KeyCap>& caps = keyboard.Rows.emplace_back();
            for (const KeyboardKey& key : KeysOfRow(source.Rows[row])) {
                KeyCap cap;
                cap.Label = KeyLabel(key);
                if (const auto found = keys.find(FoldCase(key.Plain, folding));
                    found != keys.end() && found->second.Meant() > 0) {
                    cap.MissRate = found->second.MissRate();
                    cap.Hover = Hover(cap.Label, found->second);
                }
                caps.push_back(std::move(cap));
            }
        }
        view.Layouts.push_back(std::move(keyboard));
    }

    char line[160];
    // A letter or pair never timed has no pace to show.
    auto pace = [](double meanMs) {
        return meanMs > 0 ? "   " + std::to_string(std::lround(meanMs)) + " ms" : std::string();
    };
    for (const LetterStats& letter : stats.WeakestLetters(10)) {
        std::snprintf(line, sizeof line, KeysLetterFormat, LetterText(letter.Letter).c_str(),
                      Percent(letter.MissRate()));
        view.WeakLetters.push_back(line + pace(letter.MeanMs()));
    }
    for (const PairStats& pair : stats.WeakestPairs(10)) {
        const std::string name = LetterText(pair.First) + LetterText(pair.Second);
        std::snprintf(line, sizeof line, KeysPairFormat, name.c_str(), Percent(pair.MissRate()));
        view.WeakPairs.push_back(line + pace(pair.MeanMs()));
    }
    return view;
}
