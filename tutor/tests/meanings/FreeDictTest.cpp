// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Meanings looked up both ways in two small dictionaries of the test's own, in each code page.
#include "meanings/FreeDict.h"

#include "DictdFixture.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Writes a small Turkish-English and a small English-Turkish dictionary into a scratch directory
// before each fixture test, then builds a FreeDict over that directory and checks what it finds.
// Queries go in as bytes of the code page under test, and results come back as readable lines, so
// both content and order are compared. Tests that need other contents rewrite the files before
// they construct FreeDict. The last test touches no files and checks only how a list of
// directories is split.
const std::vector<FixtureEntry> TURKISH_ENGLISH = {
    {"ağaç", "ağaç /aːˈatʃ/\n1. tree\n2. wood\n"},
    {"elma", "elma /ˈelma/\napple\n"},
    {"ışık", "ışık /ɯˈʃɯk/\nlight\n"},
};

// "pome" names elma first but is a short entry; "apple" a long one, a common word.
const std::vector<FixtureEntry> ENGLISH_TURKISH = {
    {"apple", "apple /ˈapəl/\n1. elma. apple blossom elma baharı. apple juice elma suyu.\n"},
    {"light", "light /lˈaɪt/\n1. ışık, aydınlık\n2. hafif\n"},
    {"lumber", "lumber /lˈʌmbɚ/\nkereste, ağaç\n"},
    {"pome", "pome /pˈəʊm/\nelma\n"},
    {"tree", "tree /tɹˈiː/\nağaç\n"},
    {"wood", "wood /wˈʊd/\n1. odun\n2. ağaç, orman\n"},
};

std::vector<std::string> lines(const std::vector<FoundMeaning>& found) {
    std::vector<std::string> shown;
    for (const FoundMeaning& meaning : found) {
        shown.push_back(codepage::toUtf8(CodePage::Cp857, meaning.word) + " -> " +
                        codepage::toUtf8(CodePage::Cp857, meaning.meaning) + " (" +
                        std::string(meaning.dictionary) + ")");
    }
    return shown;
}

class FreeDictLookup : public ::testing::Test {
protected:
    void SetUp() override {
        writeDictd(dir_, "freedict-tur-eng", TURKISH_ENGLISH);
        // Plain is asked for here and the default form is left for the other dictionary, so the
        // two are written in different forms.
        writeDictd(dir_, "freedict-eng-tur", ENGLISH_TURKISH, FixtureBody::Plain);
    }

    // The optional result is dereferenced unchecked, so pass only text that the page can spell.
    // English words go through the Turkish rules too: "Light" must still find the headword LIGHT.
    std::string typed(std::string_view utf8, CodePage page) const {
        return *spelledAsTyped(utf8, page, Language::Turkish);
    }

    // Must stay declared before dir_, which is initialised from it; members are initialised in the
    // order of their declaration.
    ScratchDirectory scratch_;
    const fs::path& dir_ = scratch_.path();
};

// In wood and lumber alike ağaç is the second meaning, yet WOOD is expected before LUMBER, against
// the alphabet.
TEST_F(FreeDictLookup, findsATurkishWordInBothDictionariesTheLikeliestFirst) {
    const FreeDict freeDict({dir_.string()}, CodePage::Cp857);
    EXPECT_TRUE(freeDict.faults().empty());
    // The entry for apple holds elma three times but yields a single line, and its phrases "elma
    // baharı" and "elma suyu" yield none.
    EXPECT_EQ(lines(freeDict.lookup(typed("elma", CodePage::Cp857))),
              (std::vector<std::string>{"ELMA -> APPLE (freedict-tur-eng)",
                                        "ELMA -> APPLE (freedict-eng-tur)",
                                        "ELMA -> POME (freedict-eng-tur)"}));
    // a meaning named later in an entry comes after one named first
    EXPECT_EQ(lines(freeDict.lookup(typed("AĞAÇ", CodePage::Cp857))),
              (std::vector<std::string>{
                  "AĞAÇ -> TREE (freedict-tur-eng)", "AĞAÇ -> WOOD (freedict-tur-eng)",
                  "AĞAÇ -> TREE (freedict-eng-tur)", "AĞAÇ -> WOOD (freedict-eng-tur)",
                  "AĞAÇ -> LUMBER (freedict-eng-tur)"}));
}

TEST_F(FreeDictLookup, findsAnEnglishWordInBothDictionaries) {
    const FreeDict freeDict({dir_.string()}, CodePage::Cp857);
    // The word's own entry comes first, split at numbers and commas into three meanings; the last
    // line is found backwards, from light standing as the meaning of ışık.
    EXPECT_EQ(lines(freeDict.lookup(typed("Light", CodePage::Cp857))),
              (std::vector<std::string>{
                  "LIGHT -> IŞIK (freedict-eng-tur)", "LIGHT -> AYDINLIK (freedict-eng-tur)",
                  "LIGHT -> HAFİF (freedict-eng-tur)", "LIGHT -> IŞIK (freedict-tur-eng)"}));
    EXPECT_TRUE(freeDict.lookup(typed("orange", CodePage::Cp857)).empty());
}

// Code page 437 spells the Turkish letters it lacks as its starter dictionary does, and a
// word typed with them is looked up in that folded form.
TEST_F(FreeDictLookup, spellsTurkishLettersAsTheCodePageHoldsThem) {
    const FreeDict freeDict({dir_.string()}, CodePage::Cp437);
    const std::vector<std::string> expected = {"AGAÇ -> TREE (freedict-tur-eng)",
                                               "AGAÇ -> WOOD (freedict-tur-eng)"};
    // All three spellings must reach the same headword: ğ folds to G, while ç keeps its own letter
    // because code page 437 has it.
    for (const char* word : {"ağaç", "AGAÇ", "agaç"}) {
        const auto found = freeDict.lookup(typed(word, CodePage::Cp437));
        // Stops the test here if there are fewer than two results, since the lines below index the
        // first and take a range of two.
        ASSERT_GE(found.size(), 2U) << word;
        EXPECT_EQ(codepage::toUtf8(CodePage::Cp437, found[0].word), "AGAÇ");
        // lines() decodes as code page 857 although these bytes are of 437. That works for AGAÇ
        // because Ç has the same byte in both pages.
        const std::vector<std::string> shown = lines(found);
        EXPECT_EQ(std::vector(shown.begin(), shown.begin() + 2), expected);
    }
    EXPECT_EQ(freeDict.lookup(typed("ışık", CodePage::Cp437)).at(0).word, "ISIK");
}

TEST_F(FreeDictLookup, offersUpToSoManyEnglishMeaningsThatFitTheField) {
    writeDictd(dir_, "freedict-tur-eng",
               {{"ev", "ev /ˈev/\n1. house, home\n2. a dwelling place for people\n3. abode\n"}});
    const FreeDict freeDict({dir_.string()}, CodePage::Cp857);
    // The dwelling phrase is 27 characters long, over the limit of 16. It is passed over without
    // using up one of the three places, so ABODE still gets in.
    EXPECT_EQ(freeDict.englishMeanings("EV", 3, 16),
              (std::vector<std::string>{"HOUSE", "HOME", "ABODE"}));
    EXPECT_EQ(freeDict.englishMeanings("EV", 1, 16), (std::vector<std::string>{"HOUSE"}));
    EXPECT_TRUE(freeDict.englishMeanings("HOUSE", 3, 16).empty()); // English, not Turkish
}

TEST_F(FreeDictLookup, takesNothingFromADamagedDictionaryAndAllFromTheOther) {
    // The index keeps its entries, but the text they point into is now shorter than they claim.
    writeFile(dir_ / "freedict-eng-tur.dict", "too short");
    const FreeDict freeDict({dir_.string()}, CodePage::Cp857);
    ASSERT_EQ(freeDict.faults().size(), 1U);
    // Position 0 means that the message begins with the path of the index, even though the damaged
    // file is the .dict beside it.
    EXPECT_EQ(freeDict.faults()[0].find((dir_ / "freedict-eng-tur.index").string()), 0U);
    EXPECT_FALSE(freeDict.empty());
    EXPECT_EQ(lines(freeDict.lookup("ELMA")),
              (std::vector<std::string>{"ELMA -> APPLE (freedict-tur-eng)"}));
}

TEST_F(FreeDictLookup, readsEachDictionaryFromTheFirstDirectoryThatHasIt) {
    ScratchDirectory other;
    writeDictd(other.path(), "freedict-tur-eng", {{"elma", "elma /ˈelma/\nmalus\n"}});
    // The first directory does not exist and is skipped; the second has the Turkish-English
    // dictionary and so hides the copy in the third, which would have given APPLE.
    const FreeDict freeDict({(dir_ / "none").string(), other.path().string(), dir_.string()},
                            CodePage::Cp857);
    EXPECT_EQ(lines(freeDict.lookup("ELMA")).at(0), "ELMA -> MALUS (freedict-tur-eng)");
    EXPECT_TRUE(FreeDict({(dir_ / "none").string()}, CodePage::Cp857).empty());
}

TEST(FreeDictDirectories, areThoseOfDictdPathElseDebians) {
    using Dirs = std::vector<std::string>;
    EXPECT_EQ(FreeDict::directories(nullptr), Dirs{"/usr/share/dictd"});
    EXPECT_EQ(FreeDict::directories(""), Dirs{"/usr/share/dictd"});
    EXPECT_EQ(FreeDict::directories("/a:/b/c"), (Dirs{"/a", "/b/c"}));
    // Empty parts are dropped wherever they stand: this list has one before /a and two after it.
    EXPECT_EQ(FreeDict::directories(":/a::"), Dirs{"/a"});
}

} // namespace
