#include "MainMenu.h"

#include "AddWords.h"
#include "Drill.h"
#include "EditLesson.h"
#include "Help.h"
#include "Search.h"
#include "Selection.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string TITLE_INDENT(17, ' ');

// What F1..F5 type wherever the tutor reads the keyboard: code page 437 bytes.
constexpr const char* SOFT_KEYS[] = {"\x99", "\x9A", "\x8F", "\x80", "$"};

void writeHeading(Console& console) {
    console.setColour(3);
    console.print("                   Lingomar Version 2.0");
    console.print(TITLE_INDENT + "A vocabulary drill - see README.md for details");
    console.print(TITLE_INDENT + "Help and feedback: see README.md");
    console.print("");
    console.print("Special Key assignments: See bottom of screen.");
    for (int key = 1; key <= 5; ++key) {
        console.setSoftKey(key, SOFT_KEYS[key - 1]);
    }
    console.showSoftKeys(); // draws the key line once, with every label set
    console.print("");
    console.setColour(9);
    console.print("Choose lesson number(s) -separated by commas&dashes- to begin:");
    console.print("");
    console.setColour(4);
}

void writeCommandLine(Console& console) {
    console.setColour(3);
    console.moveCursor(20, 1, true);
    console.print("Other commands:");
    console.print("");
    static const std::pair<const char*, const char*> commands[] = {
        {"A", "dd words "}, {"E", "dit words "}, {"R", "andom "},
        {"S", "earch "},    {"H", "elp   "},     {"Q", "uit   "}};
    for (const auto& [capital, rest] : commands) {
        console.setColour(31);
        console.print(capital, PrintEnd::Stay);
        console.setColour(11);
        console.print(rest, PrintEnd::Stay);
    }
}

[[noreturn]] void quit(Tutor& tutor) {
    tutor.dictionary.close();
    tutor.console.print("");
    tutor.console.moveCursor(24, 1);
    tutor.console.print("Hope you had fun!");
    tutor.console.endProgram();
}

bool isSelectionKey(const std::string& key) {
    return key.size() == 1 &&
           (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == ',' || key[0] == '-');
}

// Drill on the selection, or the help page when it has no leading lesson number.
void startDrill(Tutor& tutor) {
    if (!hasLeadingLesson(tutor.selection)) {
        tutor.selection.clear();
        showHelp(tutor.console);
        return;
    }
    runDrill(tutor, expandSelection(tutor.selection));
}

// Reads keys until an activity has run; the caller then rebuilds the title screen.
void runKeyLoop(Tutor& tutor) {
    Console& console = tutor.console;
    for (;;) {
        const std::string key = console.waitForKey();
        console.print(key, PrintEnd::Stay);
        if (isSelectionKey(key)) {
            tutor.selection += key;
            continue;
        }
        if (key == "A" || key == "E" || key == "S") {
            if (key == "A") {
                addWords(tutor);
            } else if (key == "E") {
                editLesson(tutor);
            } else {
                searchWords(tutor);
            }
            tutor.dictionary.close();
            return;
        }
        if (key == "Q") {
            quit(tutor);
        }
        if (key == "R") {
            tutor.selection =
                pickRandomLesson(tutor.lowestLesson, tutor.highestLesson, tutor.randomFraction());
        }
        startDrill(tutor);
        return;
    }
}

} // namespace

void scanLessons(Tutor& tutor) {
    DictionaryFile& dictionary = tutor.dictionary;
    tutor.seenLessons.clear();
    tutor.lowestLesson = 9999;
    tutor.highestLesson = 0;
    // Mirrors seenLessons: a field with a non-zero value starts with a blank or a digit, so it
    // can only be found in that list as a whole entry, and a lookup by its two bytes gives the
    // same answer without searching the list once per record.
    std::vector<bool> listed(1 << 16);
    while (!dictionary.atEnd()) {
        dictionary.readNext();
        const int lesson = dictionary.lessonNumber();
        if (lesson == 0) {
            continue; // deleted records, and the short read past the end
        }
        const std::string_view field = dictionary.lessonText();
        const auto key = static_cast<std::size_t>(static_cast<unsigned char>(field[0]) << 8 |
                                                  static_cast<unsigned char>(field[1]));
        if (!listed[key]) {
            listed[key] = true;
            tutor.console.print(field, PrintEnd::NextZone);
            tutor.seenLessons.append(1, '\\').append(field).push_back('\\');
        }
        tutor.highestLesson = std::max(tutor.highestLesson, lesson);
        tutor.lowestLesson = std::min(tutor.lowestLesson, lesson);
    }
}

void buildTitleScreen(Tutor& tutor) {
    Console& console = tutor.console;
    console.clearScreen();
    console.seedRandom();
    writeHeading(console);
    tutor.dictionary.open(); // closes first when an activity left it open
    scanLessons(tutor);
    writeCommandLine(console);
    tutor.selection.clear();
}

void mainMenu(Tutor& tutor) {
    for (;;) {
        buildTitleScreen(tutor);
        runKeyLoop(tutor);
    }
}
