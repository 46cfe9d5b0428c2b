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
std::map<char32_t, LetterStats> ByKey(const KeyStats& stats) {
    std::map<char32_t, LetterStats> keys;
    for (const LetterStats& letter : stats.Letters()) {
        LetterStats& key = keys[FoldCase(letter.Letter)];
        key.Letter = FoldCase(letter.Letter);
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

// A key's capital as printed on it: the dotted and dotless i of Turkish keep their dots.
std::string KeyLabel(const std::string& letter, std::string_view layout) {
    constexpr std::pair<std::string_view, std::string_view> Capitals[] = {
        {"\xC4\x9F", "\xC4\x9E"}, {"\xC3\xBC", "\xC3\x9C"}, {"\xC5\x9F", "\xC5\x9E"},
        {"\xC3\xB6", "\xC3\x96"}, {"\xC3\xA7", "\xC3\x87"}, {"\xC3\xA4", "\xC3\x84"},
        {"\xC4\xB1", "I"}};
    if (letter == "i" && layout == "Turkish Q")
        return "\xC4\xB0";
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z')
        return std::string(1, static_cast<char>(letter[0] - 'a' + 'A'));
    for (const auto& [small, capital] : Capitals)
        if (letter == small)
            return std::string(capital);
    return letter;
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

KeysView MakeKeysView(const KeyStats& stats, int layout) {
    KeysView view;
    view.Tab = KeysTab;
    view.LayoutLabel = KeysLayoutLabel;
    view.LettersTitle = KeysLettersTitle;
    view.PairsTitle = KeysPairsTitle;
    view.EmptyText = KeysEmpty;
    view.Advice = stats.Advice();
    view.Layout = layout;

    const std::map<char32_t, LetterStats> keys = ByKey(stats);
    for (const KeyboardLayout& source : KeyboardLayouts()) {
        KeyboardView keyboard;
        keyboard.Name = source.Name;
        for (std::size_t row = 0; row < source.Rows.size(); ++row) {
            keyboard.Indent.push_back(source.Indent[row]);
            std::vector<KeyCap>& caps = keyboard.Rows.emplace_back();
            for (const std::string& label : KeysOfRow(source.Rows[row])) {
                KeyCap cap;
                cap.Label = KeyLabel(label, source.Name);
                char32_t letter = 0;
                DecodeLetters(label.c_str(), &letter, 1, true);
                if (const auto found = keys.find(letter);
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
