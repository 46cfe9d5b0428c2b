// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Keys tab's contents: keyboards drawn from their layout data, each key under the letter the
// word list's alphabet gives it, and the advice.
#include "KeysReport.h"

#include "KeyboardLayouts.h"

#include <gtest/gtest.h>

namespace {

// Games of one list in which each letter given was meant 10 times and missed `missed` times.
KeyStats StatsOf(const std::vector<std::pair<char32_t, int>>& letters) {
    KeyTally tally;
    for (const auto& [letter, missed] : letters) {
        tally.Letter(letter)->Right = 10 - missed;
        tally.Letter(letter)->Wrong = missed;
    }
    const std::vector<KeptKeys> games(3, KeepTally(tally, "2026-12-01 09:15:00", "/words"));
    return KeyStats(games);
}

const KeyCap* Cap(const KeysView& view, int layout, const std::string& label) {
    for (const auto& row : view.Layouts[static_cast<std::size_t>(layout)].Rows)
        for (const KeyCap& cap : row)
            if (cap.Label == label)
                return &cap;
    return nullptr;
}

TEST(KeyboardLayouts, everyKeyIsAPairOfCharactersAndEveryRowHasItsKeys) {
    for (const KeyboardLayout& layout : KeyboardLayouts()) {
        std::vector<std::size_t> sizes;
        for (std::string_view row : layout.Rows) {
            const auto keys = KeysOfRow(row);
            sizes.push_back(keys.size());
            // Two characters and a space a key: nothing left over.
            EXPECT_EQ(row.size(), [&] {
                std::size_t bytes = 0;
                for (const KeyboardKey& key : keys)
                    bytes += LetterText(key.Plain).size() + LetterText(key.Shifted).size() + 1;
                return bytes - 1;
            }()) << layout.Name;
        }
        EXPECT_EQ(sizes, (std::vector<std::size_t>{13, 12, layout.Name == "US" ? 11u : 12u,
                                                   layout.Name == "US" ? 10u : 11u}))
            << layout.Name;
    }
    const auto turkish = KeysOfRow(KeyboardLayouts()[LayoutFor(Alphabet::Turkish)].Rows[2]);
    EXPECT_EQ(turkish[10].Plain, U'i');
    EXPECT_EQ(turkish[10].Shifted, U'İ');
}

// A letter key shows its capital, as printed; the Turkish keyboard has I over ı and İ over i.
TEST(KeysReport, eachKeyShowsItsCapitalAndTheFiguresOfItsOwnLetter) {
    const KeyStats stats = StatsOf({{U'ı', 9}, {U'i', 1}, {U'ä', 5}});
    const KeysView view = MakeKeysView(stats, LayoutFor(Alphabet::Turkish), Folding::Turkish);
    const int turkish = LayoutFor(Alphabet::Turkish);
    ASSERT_NE(Cap(view, turkish, "I"), nullptr);
    ASSERT_NE(Cap(view, turkish, "İ"), nullptr);
    EXPECT_DOUBLE_EQ(Cap(view, turkish, "I")->MissRate, 0.9);
    EXPECT_DOUBLE_EQ(Cap(view, turkish, "İ")->MissRate, 0.1);
    EXPECT_NE(Cap(view, turkish, "Ğ"), nullptr);
    EXPECT_NE(Cap(view, turkish, "1"), nullptr);
    const int german = LayoutFor(Alphabet::German);
    ASSERT_NE(Cap(view, german, "Ä"), nullptr);
    EXPECT_DOUBLE_EQ(Cap(view, german, "Ä")->MissRate, 0.5);
    EXPECT_NE(Cap(view, german, "ß"), nullptr); // no capital on its key
    EXPECT_NE(Cap(view, LayoutFor(Alphabet::Latin), "Q"), nullptr);
}

TEST(KeysReport, theAdviceNamesTheWeakestLettersAndTheSlowestPair) {
    EXPECT_EQ(AdviceLine(StatsOf({{U'ğ', 3}, {U'ş', 1}, {U'e', 0}})),
              "Your weakest: ğ (30 % missed), ş (10 %)");
    EXPECT_EQ(AdviceLine(KeyStats()), "");
}

} // namespace
