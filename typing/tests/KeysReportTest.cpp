// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Keys tab's contents: keyboards drawn from their layout data, each key under the letter the
// word list's alphabet gives it, and the advice.
#include "app/KeysReport.h"

#include "app/KeyboardLayouts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The layouts as installed, read once for every test of this file.
const std::string LayoutProblems = LoadKeyboardLayouts(KLAVIRUN_KEYBOARDS_SOURCE);

struct Meant {
    char32_t Letter;
    int Missed;
    int Times = 10;
};

// Games of one list in which each letter was meant and missed so often, and the pair th was
// typed pairMs apart when given; the same in each game.
KeyStats StatsOf(const std::vector<Meant>& letters, int games = 3, int pairMs = 0) {
    KeyTally tally;
    for (const Meant& m : letters) {
        tally.Letter(m.Letter)->Right = m.Times - m.Missed;
        tally.Letter(m.Letter)->Wrong = m.Missed;
    }
    if (pairMs > 0) {
        PairCount* th = tally.Pair(U't', U'h');
        th->Seen = th->Timed = 6;
        th->TotalMs = 6 * pairMs;
    }
    return KeyStats(std::vector<KeptKeys>(static_cast<std::size_t>(games),
                                          KeepTally(tally, "2026-12-01 09:15:00", "/words")));
}

const KeyCap* Cap(const KeysView& view, int layout, const std::string& label) {
    for (const auto& row : view.Layouts[static_cast<std::size_t>(layout)].Rows)
        for (const KeyCap& cap : row)
            if (cap.Label == label)
                return &cap;
    return nullptr;
}

TEST(KeyboardLayouts, everyKeyIsAPairOfCharactersAndEveryRowHasItsKeys) {
    EXPECT_EQ(LayoutProblems, "");
    std::vector<std::string> names;
    for (const KeyboardLayout& layout : KeyboardLayouts())
        names.push_back(layout.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"German", "Turkish F", "Turkish Q", "US"}));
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
    const auto turkish = KeysOfRow(KeyboardLayouts()[static_cast<std::size_t>(LayoutByName("Turkish Q"))].Rows[2]);
    EXPECT_EQ(turkish[10].Plain, U'i');
    EXPECT_EQ(turkish[10].Shifted, U'İ');
    const auto turkishF = KeysOfRow(KeyboardLayouts()[static_cast<std::size_t>(LayoutByName("Turkish F"))].Rows[1]);
    EXPECT_EQ(turkishF[3].Plain, U'ı');
    EXPECT_EQ(turkishF[3].Shifted, U'I');
    EXPECT_EQ(LayoutForXkb("tr", "f"), LayoutByName("Turkish F"));
    EXPECT_EQ(LayoutForXkb("tr", ""), LayoutByName("Turkish Q"));
    EXPECT_EQ(LayoutForXkb("fr", ""), -1);
}

// A damaged layout file, or one naming no keys, is skipped and named in the one message; with
// none left the built-in US keyboard stays.
TEST(KeyboardLayouts, aDamagedFileIsSkippedWithOneMessageAndUsStays) {
    const struct {
        const char* Name;
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"no keys", "name Empty\nletters latin\n", "no keys"},
        {"an odd key", "name Odd\nletters latin\nindent 0\nrow aAb\n", "line 4"},
        {"unknown letters", "name X\nletters klingon\nindent 0\nrow aA\n", "line 2"},
        {"a row without its indent", "name X\nletters latin\nrow aA bB\n", "indent"},
        {"not text at all", "\x01\x02\xff\n", "line 1"},
    };
    const std::string dir = ::testing::TempDir() + "klavirun-layouts-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        std::ofstream(dir + "/bad.kbd", std::ios::binary) << c.Text;
        const std::string problems = LoadKeyboardLayouts(dir);
        EXPECT_NE(problems.find("bad.kbd: "), std::string::npos) << c.Name;
        EXPECT_NE(problems.find(c.Reason), std::string::npos) << c.Name << ": " << problems;
        ASSERT_EQ(KeyboardLayouts().size(), 1u) << c.Name;
        EXPECT_EQ(KeyboardLayouts()[0].Name, "US");
    }
    std::ofstream(dir + "/good.kbd", std::ios::binary)
        << "# a comment\nname Good\nletters german\nxkb de neo\nindent 0 2\nrow aA\nrow bB cC\n";
    EXPECT_NE(LoadKeyboardLayouts(dir), "");
    ASSERT_EQ(KeyboardLayouts().size(), 1u);
    EXPECT_EQ(KeyboardLayouts()[0].Name, "Good");
    EXPECT_EQ(LayoutForXkb("de", "neo"), 0);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(LoadKeyboardLayouts(KLAVIRUN_KEYBOARDS_SOURCE), "");
}

// A letter key shows its capital, as printed; the Turkish keyboard has I over ı and İ over i.
TEST(KeysReport, eachKeyShowsItsCapitalAndTheFiguresOfItsOwnLetter) {
    const KeyStats stats = StatsOf({{U'ı', 9}, {U'i', 1}, {U'ä', 5}});
    const KeysView view = MakeKeysView(stats, LayoutFor(Alphabet::Turkish), Folding::Turkish, {});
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

// The advice names an action: slow down while many letters are missed, else practise the weak
// keys, else the slow pairs.
TEST(KeysReport, theAdviceNamesWhatToDo) {
    const struct {
        const char* Name;
        KeyStats Stats;
        bool Practising;
        const char* Starts;
    } cases[] = {
        {"nothing known", KeyStats(), false, ""},
        {"13 % of the letters missed", StatsOf({{U'ğ', 3}, {U'ş', 1}, {U'e', 0}}), false,
         "You miss 13 % of your letters: slow down"},
        {"one weak key", StatsOf({{U'ğ', 3}, {U'e', 0, 200}}), false,
         "Practise your weak keys: Options, Practise weak keys"},
        {"one weak key, practised", StatsOf({{U'ğ', 3}, {U'e', 0, 200}}), true, "Keep practising"},
        {"sure keys, a slow pair", StatsOf({{U'e', 0, 200}}, 3, 400), false,
         "Your keys are sure. For speed, type the slowest pairs"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(AdviceLine(c.Stats, c.Practising).starts_with(c.Starts))
            << c.Name << ": " << AdviceLine(c.Stats, c.Practising);
}

// The lists line up in columns and show no letter at "0 % missed"; the hover says "the last
// game", not "the last 1 games"; the practised letters are named.
TEST(KeysReport, theListsHaveColumnsAndThePractisedLettersAreNamed) {
    const KeyStats stats = StatsOf({{U'ğ', 3}, {U'e', 0, 200}, {U'n', 1, 1000}}, 1);
    const std::vector<PracticeLetter> practised{{U'ğ', 1}};
    const KeysView view = MakeKeysView(stats, 0, Folding::Common, practised);
    ASSERT_EQ(view.WeakLetters.size(), 1u);
    EXPECT_EQ(view.WeakLetters[0], (std::vector<std::string>{"ğ", "30 % missed", ""}));
    EXPECT_EQ(view.Practising, "Practising now: ğ");
    EXPECT_EQ(view.Colourings, (std::vector<std::string>{"misses", "speed"}));
    const KeyCap* e = Cap(view, 0, "E");
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->Hover.find("in the last game that used it"), std::string::npos) << e->Hover;
    EXPECT_EQ(MakeKeysView(stats, 0, Folding::Common, {}).Practising, "");
}

// Keys are coloured by speed too: a key reached twice as slowly as the average is red.
TEST(KeysReport, eachKeyKnowsHowSlowItIs) {
    KeyTally tally;
    for (auto [letter, ms] : {std::pair{U'a', 200}, {U's', 200}, {U'd', 200}, {U'k', 900}}) {
        tally.Letter(letter)->Right = 40;
        PairCount* pair = tally.Pair(U'e', letter);
        pair->Seen = pair->Timed = 40;
        pair->TotalMs = 40 * ms;
    }
    const KeysView view = MakeKeysView(
        KeyStats(std::vector<KeptKeys>{KeepTally(tally, "2026-12-01 09:15:00", "/words")}), 0,
        Folding::Common, {});
    EXPECT_EQ(Cap(view, 0, "A")->Slowness, 0);
    EXPECT_GT(Cap(view, 0, "K")->Slowness, 0.9);
    EXPECT_LT(Cap(view, 0, "E")->Slowness, 0); // never reached from a letter before: untimed
}

} // namespace
