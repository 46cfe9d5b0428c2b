#include "EditLesson.h"

#include "Text.h"

#include <cstdint>
#include <string>

namespace {

// Whole keys are compared, so an extended key (0 and its scan code) never reads as E or D.
std::string chooseAction(Console& console) {
    for (;;) {
        std::string key = console.waitForKey();
        if (key == "E" || key == "D" || key == "\r") {
            return key;
        }
    }
}

// An empty answer keeps the field; anything else is stored upper-cased without outer spaces.
template <typename Setter>
void replaceField(Console& console, std::string_view prompt, std::string_view current,
                  Setter store) {
    console.print(prompt, PrintEnd::Stay);
    console.print(current);
    const std::string typed = console.inputText();
    if (!typed.empty()) {
        store(trimSpaces(upperCase(typed)));
    }
}

void editPair(Console& console, DictionaryFile& dictionary, std::int32_t record) {
    console.print(dictionary.turkish(), PrintEnd::NextZone);
    console.print(dictionary.english());
    console.print("<E>dit, <D>elete, <ENTER> to keep ", PrintEnd::Stay);
    const std::string action = chooseAction(console);
    console.print(action); // Enter's byte 13 moves down itself, leaving one empty line
    if (action == "D") {
        dictionary.blankRecord();
        dictionary.writeAt(record);
    } else if (action == "E") {
        replaceField(console, "Type in new word, or ENTER to keep ", dictionary.turkish(),
                     [&](std::string_view text) { dictionary.setTurkish(text); });
        replaceField(console, "Type in its equivalent, or ENTER to keep ", dictionary.english(),
                     [&](std::string_view text) { dictionary.setEnglish(text); });
        dictionary.writeAt(record);
    }
}

} // namespace

void editLesson(Tutor& tutor) {
    Console& console = tutor.console;
    DictionaryFile& dictionary = tutor.dictionary;
    console.clearScreen();
    console.print("");
    console.setColour(3);
    console.print("Enter lesson number to be edited: ", PrintEnd::Stay);
    const int lesson = console.inputNumber();
    if (lesson < 1) {
        return;
    }
    // A record that cannot be read whole (a damaged end of file) is not offered: writing it
    // back would fill the file with the zero bytes the short read left in the buffer.
    for (std::int32_t record = 1;; ++record) {
        dictionary.readAt(record);
        if (dictionary.atEnd()) {
            return;
        }
        if (dictionary.lessonNumber() == lesson) {
            editPair(console, dictionary, record);
        }
    }
}
