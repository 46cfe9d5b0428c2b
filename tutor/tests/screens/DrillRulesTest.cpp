// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/DrillRules.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ExpectedAnswer, dropsTheBlankFillButKeepsPhrasesAndWholeWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"DOG             ", "DOG"},
        {"BIG / LARGE     ", "BIG / LARGE"},      // single blanks inside a phrase stay
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}, // 16 letters: no fill at all
        {"ABCDEFGHIJKLMNO ", "ABCDEFGHIJKLMNO"},  // 15 letters: the lone blank goes too
        {"GOOD  MORNING   ", "GOOD"},             // cut at the first pair of blanks
        {"                ", ""},
    };
    for (const auto& [field, expected] : cases) {
        EXPECT_EQ(expectedAnswer(field), expected) << "field '" << field << "'";
    }
}

// A piece of a word is not its meaning, even next to a slash.
TEST(IsRightAnswer, acceptsTheWordOrOneOfItsAlternativesWhole) {
    const struct {
        const char* answer;
        const char* expected;
        bool right;
    } cases[] = {
        {"DOG/HOUND", "DOG/HOUND", true},
        {"DOG", "DOG/HOUND", true},
        {"HOUND", "DOG/HOUND", true},
        {"OG", "DOG/HOUND", false},
        {"HOU", "DOG/HOUND", false},
        {"UND", "DOG/HOUND", false},
        {"G", "DOG/HOUND", false},
        {"H", "DOG/HOUND", false},
        {"IG", "BIG/STRONG", false},
        {"IN", "BEGIN/START", false},
        {"STRONG", "BIG/STRONG", true},
        {"LARGE", "BIG/LARGE/HUGE", true}, // a middle alternative
        {"BIG/LARGE", "BIG/LARGE/HUGE", false},
        {"I", "I/ME", true}, // a one-letter alternative is a whole word
        {"DOG/", "DOG/HOUND", false},
        {"DO", "DOG", false},
        {"", "", true},
        {"", "DOG", false},
        {"dog", "DOG", true}, // the case of the letters does not count
        {"dog/Hound", "DOG/HOUND", true},
        {"hound", "DOG/HOUND", true},
        {"og", "DOG/HOUND", false},
        {"\x99Z", "\x99Z", true},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", true},
    };
    for (const CodePage page : {CodePage::Cp437, CodePage::Cp857}) {
        for (const auto& c : cases) {
            EXPECT_EQ(isRightAnswer(c.answer, c.expected, page), c.right)
                << "'" << c.answer << "' for '" << c.expected << "' in code page "
                << (page == CodePage::Cp437 ? 437 : 857);
        }
    }
}

TEST(HintedAnswer, keepsWhatIsRightAndGivesOneLetterMore) {
    const struct {
        const char* typed;
        const char* expected;
        const char* hinted;
    } cases[] = {
        {"", "MOTHER", "M"},
        {"mo", "MOTHER", "MOT"},        // small letters are right letters
        {"MOX", "MOTHER", "MOT"},       // a wrong letter and what follows it go
        {"MOTHER", "MOTHER", "MOTHER"}, // nothing more to give
        {"MOTHERS", "MOTHER", "MOTHER"},
        {"", "", ""},
        {"", "IFT", "I"}, // code page 437 c-cedilla typed small
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hintedAnswer(c.typed, c.expected, CodePage::Cp437), c.hinted)
            << "'" << c.typed << "' for '" << c.expected << "'";
    }
}

TEST(Score, roundsHalvesToEvenAndGradesByTheLimits) {
    const struct {
        int right, asked, percentage;
        const char* grade;
    } cases[] = {
        {3, 24, 12, "(F)"},  {9, 24, 38, "(F)"}, {15, 24, 62, "(D)"}, {21, 24, 88, "(B)"},
        {27, 30, 90, "(A)"}, {6, 6, 100, "(A)"}, {0, 6, 0, "(F)"},    {5, 8, 62, "(D)"},
        {7, 8, 88, "(B)"},   {1, 8, 12, "(F)"}, // 12.5 goes down to the even 12
        {3, 8, 38, "(F)"},                      // 37.5 goes up to the even 38
    };
    for (const auto& c : cases) {
        const int percentage = scorePercentage(c.right, c.asked);
        EXPECT_EQ(percentage, c.percentage) << c.right << " of " << c.asked;
        EXPECT_EQ(gradeText(percentage), c.grade) << percentage;
    }
    const std::pair<int, const char*> limits[] = {{89, "(B)"}, {90, "(A)"}, {79, "(C)"},
                                                  {80, "(B)"}, {69, "(D)"}, {70, "(C)"},
                                                  {59, "(F)"}, {60, "(D)"}};
    for (const auto& [percentage, grade] : limits) {
        EXPECT_EQ(gradeText(percentage), grade) << percentage;
    }
}

} // namespace
