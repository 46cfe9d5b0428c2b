// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Selection.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string listOf(int first, int last) {
    std::string list = ",";
    for (int n = first; n <= last; ++n) {
        list += std::to_string(n) + ",";
    }
    return list;
}

struct ExpandCase {
    const char* selection;
    const char* wanted;
};

TEST(ExpandSelection, turnsCommasAndDashesIntoTheListOfWantedLessons) {
    const ExpandCase cases[] = {
        {"5", ",5,"},
        {"1,3-5", ",1,3,4,5,"},
        {"5-3", ",3,4,5,"},
        {"2-4,7-8", ",2,3,4,7,8,"},
        {"1-3-5", ",1,2,3,4,5,"}, // the second dash starts at the first one's last number
        {"-5", ",0,1,2,3,4,5,"},
        {"5-", ",0,1,2,3,4,5,"},
        {"1--3", ",0,1,2,3,"},
        {"12,,3", ",12,,3,"},
        {"007-8", ",7,8,"},
        {"007", ",007,"}, // outside a range the typed form stays, and matches no field
        {"", ",,"},
        {"-", ",0,"},
        {"5,0", ",5,0,"},
    };
    for (const ExpandCase& c : cases) {
        EXPECT_EQ(expandSelection(c.selection), c.wanted) << "selection " << c.selection;
    }
}

// Only 0..99 fit a lesson field, so ends beyond 100 are cut to 100 without changing which
// lessons match; the list stays short however large the typed numbers are.
TEST(ExpandSelection, keepsHugeRangesShortWithoutChangingWhatCanMatch) {
    const ExpandCase cases[] = {
        {"150-200", ",100,"},      // matches nothing, as before; never 99
        {"98-150", ",98,99,100,"}, // 98 and 99 still wanted
    };
    for (const ExpandCase& c : cases) {
        EXPECT_EQ(expandSelection(c.selection), c.wanted) << "selection " << c.selection;
    }
    // 1..150 ends in 100, so the second range runs 5..100 instead of 5..150.
    EXPECT_EQ(expandSelection("1-150-5"), listOf(1, 99) + listOf(5, 100).substr(1));
    EXPECT_EQ(expandSelection("1-32767"), listOf(1, 100));
    EXPECT_EQ(expandSelection("99999-0"), listOf(0, 100));
    EXPECT_EQ(expandSelection("99999999999999999999-0"), listOf(0, 100));

    std::string manyRanges;
    for (int i = 0; i < 2000; ++i) {
        manyRanges += "1-32767,";
    }
    EXPECT_LT(expandSelection(manyRanges).size(), 2000u * 300u);
}

// R draws only among the lessons the title screen lists: with 1-12 and 15, never 13 or 14.
TEST(PickRandomLesson, drawsEachListedLessonAlikeAndNoneInAGap) {
    const std::vector<int> withGap = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15};
    const std::vector<int> one = {5};
    const struct {
        const std::vector<int>& lessons;
        double fraction;
        const char* lesson;
    } cases[] = {
        {withGap, 0.0, "1"},        {withGap, 11.999 / 13, "12"},
        {withGap, 12.0 / 13, "15"},                  // the next number drawn after 12 is 15
        {withGap, 0.99999, "15"},   {one, 0.0, "5"}, // one lesson: always that one
        {one, 0.73, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pickRandomLesson(c.lessons, c.fraction), c.lesson) << "at " << c.fraction;
    }
}

TEST(HasLeadingLesson, isFalseOnlyWhenTheSelectionStartsWithoutANonZeroNumber) {
    const std::pair<const char*, bool> cases[] =
        {
            {"", false},     {",5", false},   {"-", false},   {"0-5", false},
            {"00", false},   {"3", true},     {"-5", true},   {"007", true},
            {"12,,3", true}, {"99999", true}, {"--5", false}, // a second dash is not part of a
                                                              // number
        };
    for (const auto& [selection, expected] : cases) {
        EXPECT_EQ(hasLeadingLesson(selection), expected) << "selection " << selection;
    }
}

// What every choice of lessons takes: the stored field without its trailing blanks, between
// commas of the expanded list, as the drill compares it.
TEST(TakesLessonField, matchesTheStoredTextAsTheDrillDoes) {
    struct Case {
        const char* wanted;
        const char* field;
        bool taken;
    };
    const Case cases[] = {
        {",7,", "7 ", true},     {",7,", "07", false},  {",7,", " 7", false}, {",07,", "07", true},
        {",5,6,7,", "7 ", true}, {",17,", "7 ", false}, {",7,", "17", false}, {",1,", "12", false},
        {",,", "  ", false},     {",0,", "0 ", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(takesLessonField(c.wanted, c.field), c.taken)
            << c.wanted << " \"" << c.field << '"';
    }
}

// The lessons a player ticks become a selection again: short to show, and one that takes the
// ticked fields and no other, whatever their text.
TEST(LessonSelection, takesExactlyTheChosenFieldsAndShowsNumbersAsRuns) {
    struct Case {
        std::vector<std::string> fields;
        const char* selection;
    };
    const Case cases[] = {
        {{"1", "3", "4", "5", "9"}, "1,3-5,9"},
        {{"5", "4", "3"}, "3-5"},
        {{"12"}, "12"},
        {{"7", "07", " 7"}, "7,07, 7"}, // stored otherwise than the tutor writes: taken as text
        {{"7", "7"}, "7"},
        {{}, ""},
    };
    const char* const stored[] = {"1 ", "2 ", "3 ", "4 ", "5 ", "7 ", "9 ", "12", "07", " 7", "17"};
    for (const Case& c : cases) {
        const std::string selection = lessonSelection(c.fields);
        EXPECT_EQ(selection, c.selection);
        for (const std::string_view field : stored) {
            const std::string_view text = field.substr(0, field.find_last_not_of(' ') + 1);
            const bool chosen = std::find(c.fields.begin(), c.fields.end(), text) != c.fields.end();
            EXPECT_EQ(takesLessonField(expandSelection(selection), field), chosen)
                << c.selection << " \"" << field << '"';
        }
    }
}

// The one rule of the command line's --lesson and an imported lesson cell: leading zeros are
// fine, as long as at most three digits make a number a two-character field can hold.
TEST(LessonNumber, takesOneToThreeDigitsOfOneTo99) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},   {"7", 7},    {"07", 7},   {"007", 7},   {"99", 99},  {"099", 99},
        {"0", {}},  {"000", {}}, {"100", {}}, {"0007", {}}, {"", {}},    {"-3", {}},
        {"+3", {}}, {"3 ", {}},  {" 3", {}},  {"x", {}},    {"1e1", {}}, {"99999999999", {}},
    };
    for (const auto& [digits, expected] : cases) {
        EXPECT_EQ(lessonNumber(digits), expected) << "digits \"" << digits << '"';
    }
}

} // namespace
