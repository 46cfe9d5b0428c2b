// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictionaryTestSupport.h"

#include <map>

namespace {

using StarterDictionary = DictionaryTest;

// The dictionary shipped with the tutor: whole records of lessons 1 to 12, at least 20 pairs
// each, upper-case words and no padding mistakes a drill would trip over.
TEST_F(StarterDictionary, holdsTwelveLessonsOfUpperCaseWholeRecords) {
    std::filesystem::copy_file(STARTER_DICTIONARY, path());
    EXPECT_EQ(std::filesystem::file_size(path()) % RECORD_LENGTH, 0U);
    DictionaryFile dictionary(path());
    dictionary.open();
    std::map<std::string, int> pairsPerLesson;
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        const std::string lesson(dictionary.lessonText());
        ASSERT_EQ(lesson, std::to_string(dictionary.lessonNumber()).append(" ").substr(0, 2));
        ++pairsPerLesson[lesson];
        for (const auto field : {dictionary.turkish(), dictionary.english()}) {
            EXPECT_NE(field[0], ' ') << field;
            EXPECT_EQ(field.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
                << field;
            const auto end = field.find_last_not_of(' ');
            EXPECT_EQ(field.substr(0, end).find("  "), std::string::npos) << field;
        }
    }
    EXPECT_EQ(pairsPerLesson.size(), 12U);
    for (const auto& [lesson, pairs] : pairsPerLesson) {
        EXPECT_GE(pairs, 20) << lesson;
    }
}

} // namespace
