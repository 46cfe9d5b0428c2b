// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/LessonPairs.h"

#include "dictionary/DictionaryFile.h"
#include "dictionary/RecordFields.h"
#include "text/Answers.h"
#include "text/Selection.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// Cuts a dictionary's bytes into fixed-width records and draws from them either the list of
// lessons or the pairs a game plays. lessonPairs filters records by lesson, by blank sides and by
// whether the answer can be typed, then links pairs that show the same word into rings.
// answersPair walks such a ring from the asked pair.
constexpr std::size_t TURKISH_AT = 2;
constexpr std::size_t ENGLISH_AT = 18;
constexpr std::size_t WORD_WIDTH = 16;

bool typeableAsOneWord(std::string_view answer) {
    return std::ranges::any_of(answerAlternatives(answer), [](std::string_view alternative) {
        return alternative.find(' ') == std::string_view::npos;
    });
}

bool chosen(std::string_view chosenLessons, std::string_view lessonField) {
    if (chosenLessons.empty()) {
        // With no choice made, value 0 still keeps out deleted records, whose field is two blanks.
        return lessonValue(lessonField) != 0;
    }
    return takesLessonField(chosenLessons, lessonField);
}

// Rings of the pairs that show the same word, so that answersPair walks only those.
void linkSameShown(std::vector<LessonPair>& pairs) {
    std::unordered_map<std::string, std::size_t> lastOfWord;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [last, first] = lastOfWord.try_emplace(pairs[i].shown, i);
        if (first) {
            pairs[i].nextSameShown = i;
            continue;
        }
        // The new pair goes in behind the last one of its word and takes over the link back to the
        // first. With pairs 0, 3 and 5 alike, 0 points to itself, then the ring is 0, 3, 0, then
        // 0, 3, 5, 0.
        pairs[i].nextSameShown = pairs[last->second].nextSameShown;
        pairs[last->second].nextSameShown = i;
        last->second = i;
    }
}

} // namespace

bool typesMeaning(LessonMode mode) {
    return mode == LessonMode::TurkishToEnglish || mode == LessonMode::EnglishToTurkish;
}

std::vector<DictionaryLesson> dictionaryLessons(std::string_view dictionaryBytes) {
    std::map<std::pair<int, std::string>, int> pairsOf; // by value, then text
    for (std::size_t at = 0; at + RECORD_LENGTH <= dictionaryBytes.size(); at += RECORD_LENGTH) {
        const std::string_view bytes = dictionaryBytes.substr(at, RECORD_LENGTH);
        const std::string_view field = bytes.substr(0, 2);
        const int value = lessonValue(field);
        if (value == 0) {
            continue; // a deleted record
        }
        const bool pair = !expectedAnswer(bytes.substr(TURKISH_AT, WORD_WIDTH)).empty() &&
                          !expectedAnswer(bytes.substr(ENGLISH_AT, WORD_WIDTH)).empty();
        // Adding 0 still creates the entry, so a lesson without a full pair is listed with a count
        // of 0. "7 " and "07" share the value 7 but stay two lessons, "07" first.
        pairsOf[{value, std::string(field.substr(0, field.find_last_not_of(' ') + 1))}] +=
            pair ? 1 : 0;
    }
    std::vector<DictionaryLesson> lessons;
    for (const auto& [key, pairs] : pairsOf) {
        lessons.push_back({key.second, pairs});
    }
    return lessons;
}

LessonPairs lessonPairs(std::string_view dictionaryBytes, std::string_view chosenLessons,
                        LessonMode mode) {
    const bool turkishShown =
        mode == LessonMode::CopyTurkish || mode == LessonMode::TurkishToEnglish;
    LessonPairs lessons;
    std::int32_t record = 0;
    for (std::size_t at = 0; at + RECORD_LENGTH <= dictionaryBytes.size(); at += RECORD_LENGTH) {
        // Counted before anything is skipped, so the number is the record's place in the file and
        // not among the pairs.
        ++record;
        const std::string_view bytes = dictionaryBytes.substr(at, RECORD_LENGTH);
        if (!chosen(chosenLessons, bytes.substr(0, 2))) {
            continue;
        }
        const std::string turkish = expectedAnswer(bytes.substr(TURKISH_AT, WORD_WIDTH));
        const std::string english = expectedAnswer(bytes.substr(ENGLISH_AT, WORD_WIDTH));
        if (turkish.empty() || english.empty()) {
            continue;
        }
        std::string shown = turkishShown ? turkish : english;
        std::string wanted = typesMeaning(mode) ? (turkishShown ? english : turkish) : shown;
        if (!typeableAsOneWord(wanted)) {
            ++lessons.leftOutWithSpace;
            continue;
        }
        lessons.pairs.push_back({record, std::move(shown), std::move(wanted), 0});
    }
    // The links are indexes into pairs, so they are made once the list is complete; sorting or
    // removing pairs afterwards would break the rings.
    linkSameShown(lessons.pairs);
    return lessons;
}

bool answersPair(const LessonPairs& lessons, std::size_t index, std::string_view typed,
                 CodePage page) {
    std::size_t pair = index;
    // The asked pair is tried first, and a pair alone with its word links to itself, which ends
    // the loop after one round. index must be within pairs.
    do {
        if (isRightAnswer(typed, lessons.pairs[pair].wanted, page)) {
            return true;
        }
        pair = lessons.pairs[pair].nextSameShown;
    } while (pair != index);
    return false;
}
