#include "KeysReport.h"

#include "KeyboardLayouts.h"
#include "Texts.h"
#include "WordText.h"

#include <cmath>
#include <cstdio>
#include <map>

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
                cap.Label = label;
                char32_t letter = 0;
                DecodeLetters(label.c_str(), &letter, 1, true);
                if (const auto found = keys.find(letter);
                    found != keys.end() && found->second.Meant() > 0) {
                    cap.MissRate = found->second.MissRate();
                    cap.Hover = Hover(label, found->second);
                }
                caps.push_back(std::move(cap));
            }
        }
        view.Layouts.push_back(std::move(keyboard));
    }

    char line[160];
    for (const LetterStats& letter : stats.WeakestLetters(10)) {
        std::snprintf(line, sizeof line, KeysLetterFormat, LetterText(letter.Letter).c_str(),
                      Percent(letter.MissRate()), std::lround(letter.MeanMs()));
        view.WeakLetters.emplace_back(line);
    }
    for (const PairStats& pair : stats.WeakestPairs(10)) {
        const std::string name = LetterText(pair.First) + LetterText(pair.Second);
        std::snprintf(line, sizeof line, KeysPairFormat, name.c_str(), Percent(pair.MissRate()),
                      std::lround(pair.MeanMs()));
        view.WeakPairs.emplace_back(line);
    }
    return view;
}
