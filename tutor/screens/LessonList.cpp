// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/LessonList.h"

#include "text/Selection.h"

#include <bitset>
#include <string>
#include <vector>

namespace {

constexpr int FIRST_LIST_ROW = 9;
constexpr int COMMANDS_ROW = 20;
constexpr int ZONES_PER_ROW = 5;
constexpr int LIST_CAPACITY = (COMMANDS_ROW - FIRST_LIST_ROW) * ZONES_PER_ROW;
constexpr int LESSON_LIMIT = 100; // a two-character field holds at most 99

// Lessons 1..99 make at most 50 runs (every other number), within LIST_CAPACITY.
void listRanges(Console& console, const std::vector<int>& lessons) {
    for (const std::string& run : lessonRuns(lessons)) {
        console.print(run, PrintEnd::NextZone);
    }
}

void explainEmptyStart(Console& console, const std::string& starterDirectory) {
    const char* starter =
        console.codePage() == CodePage::Cp857 ? "/VOCARIN857.DAT" : "/VOCARIN.DAT";
    console.print("No lessons yet. To begin, press A and type a lesson number, then word pairs.");
    console.print("");
    console.print("Or quit and copy the starter dictionary in place of this empty one:");
    console.print("  " + starterDirectory + starter);
}

} // namespace

void scanLessons(Tutor& tutor) {
    DictionaryFile& dictionary = tutor.dictionary;
    tutor.seenLessons.clear();
    // A field with a non-zero value starts with a blank or a digit, so it can only be found in
    // seenLessons as a whole entry: a lookup by its two bytes gives the same answer without
    // searching that list once per record.
    std::vector<bool> seen(1 << 16);
    std::vector<std::string> fields;
    std::bitset<LESSON_LIMIT> numbers;
    while (!dictionary.atEnd()) {
        dictionary.readNext();
        const int lesson = dictionary.lessonNumber();
        if (lesson == 0) {
            continue; // deleted records, and the short read past the end
        }
        numbers.set(static_cast<std::size_t>(lesson));
        const std::string_view field = dictionary.lessonText();
        const auto key = static_cast<std::size_t>(static_cast<unsigned char>(field[0]) << 8 |
                                                  static_cast<unsigned char>(field[1]));
        if (!seen[key]) {
            seen[key] = true;
            fields.emplace_back(field);
            tutor.seenLessons.append(1, '\\').append(field).push_back('\\');
        }
    }

    tutor.listedLessons.clear();
    for (int lesson = 1; lesson < LESSON_LIMIT; ++lesson) {
        if (numbers.test(static_cast<std::size_t>(lesson))) {
            tutor.listedLessons.push_back(lesson);
        }
    }

    Console& console = tutor.console;
    if (fields.empty()) {
        explainEmptyStart(console, tutor.starterDirectory);
    } else if (static_cast<int>(fields.size()) <= LIST_CAPACITY) {
        for (const std::string& field : fields) {
            console.print(field, PrintEnd::NextZone);
        }
    } else {
        listRanges(console, tutor.listedLessons);
    }
}
