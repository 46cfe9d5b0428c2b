// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/AddWords.h"

#include "dictionary/DictionaryFile.h"
#include "screens/Colours.h"
#include "text/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The free function key that takes a meaning the dictionaries offer into the English field.
constexpr int MEANING_KEY = 6;
constexpr std::size_t MOST_MEANINGS = 3;
constexpr std::size_t ENGLISH_FIELD = std::tuple_size_v<decltype(WordRecord::english)>;
constexpr int ROWS_BELOW_PROMPT = 2;

// The English meanings that FreeDict offers for the Turkish word; none without its dictionaries.
std::vector<std::string> meaningsOf(Tutor& tutor, const std::string& turkish) {
    if (tutor.freeDictDirectories.empty()) {
        return {};
    }
    if (!tutor.freeDict) {
        tutor.freeDict =
            std::make_unique<const FreeDict>(tutor.freeDictDirectories, tutor.console.codePage());
    }
    return tutor.freeDict->englishMeanings(turkish, MOST_MEANINGS, ENGLISH_FIELD);
}

// Below the English prompt, where the cursor stands and goes back to.
void showMeanings(Console& console, const std::vector<std::string>& meanings) {
    const int promptRow = console.cursorRow();
    if (promptRow + ROWS_BELOW_PROMPT > TEXT_ROWS) {
        return;
    }
    // Appended piece by piece: "text" + std::string draws a false -Wrestrict from GCC 12 at -O3.
    std::string row = "F";
    row.append(std::to_string(MEANING_KEY)).append(" takes the next meaning: ");
    for (const std::string& meaning : meanings) {
        row.append(&meaning == &meanings.front() ? "" : ", ").append(meaning);
    }
    console.moveCursor(promptRow + ROWS_BELOW_PROMPT, 1);
    console.print(row, PrintEnd::Stay);
    console.moveCursor(promptRow, 1);
}

// The English word typed, where the meaning key puts the first meaning, then the one after the
// meaning the line holds.
std::string inputEnglish(Console& console, const std::vector<std::string>& meanings) {
    if (meanings.empty()) {
        return console.inputText();
    }
    showMeanings(console, meanings);
    const auto nextMeaning = [&meanings, &console](const std::string& typed) {
        const auto taken = std::ranges::find(
            meanings, upperCase(trimSpaces(typed), console.codePage(), Language::English));
        return taken == meanings.end() || taken + 1 == meanings.end() ? meanings.front()
                                                                      : *(taken + 1);
    };
    return console.inputText(true, nextMeaning, MEANING_KEY);
}

// Shown before any prompt, so that nothing the user types is thrown away.
void reportFull(Console& console) {
    console.print("The dictionary is full (" + std::to_string(MAX_RECORDS) + " pairs).");
    console.print("Hit any key to return to the title screen.", PrintEnd::Stay);
    console.waitForKey();
}

void wipeRow(Console& console) {
    console.moveCursor(std::nullopt, 1);
    console.print(std::string(70, ' '), PrintEnd::Stay);
    console.print("");
}

} // namespace

void addWords(Tutor& tutor) {
    Console& console = tutor.console;
    DictionaryFile& dictionary = tutor.dictionary;
    console.clearScreen();
    console.print("");
    console.setColour(colour::CYAN);
    console.print("Locating free space..", PrintEnd::Stay);
    const bool full = dictionary.isFull();
    std::int32_t appendAt = full ? 0 : dictionary.findAppendRecord();
    wipeRow(console);
    if (full) {
        reportFull(console);
        return;
    }

    console.print("Enter lesson number to be entered: ", PrintEnd::Stay);
    const int lesson = console.inputNumber();
    if (lesson < 1) {
        return;
    }
    dictionary.setLesson(lesson); // the buffer keeps it for every pair written below

    for (;;) {
        console.clearScreen();
        if (dictionary.isFull()) { // another tutor may have filled it meanwhile
            reportFull(console);
            return;
        }
        console.print("Lesson number:", PrintEnd::Stay);
        console.print(dictionary.lessonText());
        console.print("");
        console.print("Enter word in Turkish, or blank return to save and exit.");
        const std::string turkish =
            upperCase(console.inputText(), console.codePage(), Language::Turkish);
        if (turkish.empty()) {
            return;
        }
        dictionary.setTurkish(turkish);
        console.print("Enter the corresponding English word for ", PrintEnd::Stay);
        console.print(turkish);
        const std::string english = inputEnglish(console, meaningsOf(tutor, turkish));
        dictionary.setEnglish(upperCase(english, console.codePage(), Language::English));
        try {
            dictionary.writeAt(appendAt++);
        } catch (const DictionaryFull&) { // filled by another tutor while this pair was typed
            console.print("");
            reportFull(console);
            return;
        }
    }
}
