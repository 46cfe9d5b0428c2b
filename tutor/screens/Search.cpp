#include "Search.h"

#include "Text.h"

#include <string>

namespace {

void printHit(Console& console, const DictionaryFile& dictionary, bool& headerShown) {
    if (!headerShown) {
        console.print("Lesson #", PrintEnd::NextZone);
        console.print("Turkish        ", PrintEnd::NextZone);
        console.print("English      ");
        headerShown = true;
    }
    console.print(dictionary.lessonText(), PrintEnd::NextZone);
    console.print(dictionary.turkish(), PrintEnd::NextZone);
    console.print(dictionary.english());
}

} // namespace

void searchWords(Tutor& tutor) {
    Console& console = tutor.console;
    DictionaryFile& dictionary = tutor.dictionary;
    console.clearScreen();
    console.moveCursor(5, 1);
    console.print("Enter word to be searched, or blank RETURN to get back.");
    console.moveCursor(12, 25);
    console.setColour(7);
    const std::string text = upperCase(console.inputText());
    console.setColour(3);
    if (text.empty()) {
        return;
    }

    // Byte for byte against the fields as stored, padding included; one line per field hit.
    bool headerShown = false;
    dictionary.readAt(1);
    while (!dictionary.atEnd()) {
        for (std::string_view field :
             {dictionary.turkish(), dictionary.english(), dictionary.lessonText()}) {
            if (field.find(text) != std::string_view::npos) {
                printHit(console, dictionary, headerShown);
            }
        }
        dictionary.readNext();
    }
    console.print("Search complete. Hit any key");
    console.waitForKey();
}
