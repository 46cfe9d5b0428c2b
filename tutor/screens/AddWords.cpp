#include "AddWords.h"

#include "Text.h"

#include <cstdint>
#include <string>

void addWords(Tutor& tutor) {
    Console& console = tutor.console;
    DictionaryFile& dictionary = tutor.dictionary;
    console.clearScreen();
    console.print("");
    console.setColour(3);
    console.print("Locating free space..", PrintEnd::Stay);
    std::int32_t appendAt = dictionary.findAppendRecord();
    console.moveCursor(std::nullopt, 1);
    console.print(std::string(70, ' '), PrintEnd::Stay);
    console.print("");

    console.print("Enter lesson number to be entered: ", PrintEnd::Stay);
    const int lesson = console.inputNumber();
    if (lesson < 1) {
        return;
    }
    dictionary.setLesson(lesson); // the buffer keeps it for every pair written below

    for (;;) {
        console.clearScreen();
        console.print("Lesson number:", PrintEnd::Stay);
        console.print(dictionary.lessonText());
        console.print("");
        console.print("Enter word in Turkish, or blank return to save and exit.");
        const std::string turkish = upperCase(console.inputText());
        if (turkish.empty()) {
            return;
        }
        dictionary.setTurkish(turkish);
        console.print("Enter the corresponding English word for ", PrintEnd::Stay);
        console.print(turkish);
        dictionary.setEnglish(upperCase(console.inputText()));
        dictionary.writeAt(appendAt++);
    }
}
