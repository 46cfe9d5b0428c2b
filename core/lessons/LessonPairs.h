// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What is shown and what is typed for each pair of a dictionary.
enum class LessonMode {
    CopyTurkish,      // the Turkish word falls and is typed as it is
    CopyEnglish,      // the English word falls and is typed as it is
    TurkishToEnglish, // the Turkish word falls and its English meaning is typed
    EnglishToTurkish, // the English word falls and its Turkish meaning is typed
};

// Whether the mode asks for the meaning rather than the shown word itself.
bool typesMeaning(LessonMode mode);

// One playable pair, its words in the dictionary's code page without their padding.
struct LessonPair {
    std::int32_t record; // from 1, as the review log counts records
    std::string shown;
    std::string wanted;
    std::size_t nextSameShown; // the next pair showing the same word; itself when none
};

struct LessonPairs {
    std::vector<LessonPair> pairs;
    int leftOutWithSpace = 0; // pairs whose wanted answer cannot be typed as one word
};

// A lesson as the dictionary holds it: its field without trailing blanks ("7", or "07" in a
// dictionary made elsewhere) and how many of its records hold a pair.
struct DictionaryLesson {
    std::string field;
    int pairs = 0;

    friend bool operator==(const DictionaryLesson&, const DictionaryLesson&) = default;
};

// Each lesson of the dictionary once, by the value of its number and then by its text.
// lessonSelection of some of their fields chooses those lessons for lessonPairs.
std::vector<DictionaryLesson> dictionaryLessons(std::string_view dictionaryBytes);

// The pairs of the chosen lessons, in record order. chosenLessons is an expanded selection
// (expandSelection), taken by the drill's rule; empty takes every lesson. A pair plays when
// its wanted answer can be typed as one word: a meaning with "/" needs one alternative without
// a blank; the others are counted in leftOutWithSpace. Records with a blank side are skipped.
LessonPairs lessonPairs(std::string_view dictionaryBytes, std::string_view chosenLessons,
                        LessonMode mode);

// Whether typed (in the dictionary's code page) answers pairs[index] as the tutor takes a
// review answer, or answers another pair that shows the same word: a shown word with two
// meanings takes either.
bool answersPair(const LessonPairs& lessons, std::size_t index, std::string_view typed,
                 CodePage page);
