// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Search.h"

#include "screens/Colours.h"
#include "text/Text.h"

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
    console.setColour(colour::LIGHT_GREY);
    const CodePage page = console.codePage();
    const std::string text = matchingForm(console.inputText(), page);
    console.setColour(colour::CYAN);
    if (text.empty()) {
        return;
    }

    // Against the whole fields, padding included, in their matching form, so the case of the
    // letters and the forms of I do not count; one line per field hit.
    bool headerShown = false;
    std::string folded; // one buffer for every field, so the walk allocates nothing per record
    dictionary.readAt(1);
    while (!dictionary.atEnd()) {
        for (std::string_view field :
             {dictionary.turkish(), dictionary.english(), dictionary.lessonText()}) {
            folded.assign(field);
            toMatchingForm(folded, page);
            if (folded.find(text) != std::string::npos) {
                printHit(console, dictionary, headerShown);
            }
        }
        dictionary.readNext();
    }
    console.print("Search complete. Hit any key");
    console.waitForKey();
}
