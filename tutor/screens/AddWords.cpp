// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/AddWords.h"

#include "screens/Colours.h"
#include "text/Text.h"

#include <cstdint>
#include <string>

namespace {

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
        dictionary.setEnglish(
            upperCase(console.inputText(), console.codePage(), Language::English));
        try {
            dictionary.writeAt(appendAt++);
        } catch (const DictionaryFull&) { // filled by another tutor while this pair was typed
            console.print("");
            reportFull(console);
            return;
        }
    }
}
