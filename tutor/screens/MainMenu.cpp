#include "screens/MainMenu.h"

#include "screens/AddWords.h"
#include "screens/Colours.h"
#include "screens/Drill.h"
#include "screens/EditLesson.h"
#include "screens/Help.h"
#include "screens/LessonList.h"
#include "screens/Search.h"
#include "text/Selection.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

namespace {

const std::string TITLE_INDENT(17, ' ');

// What F1..F5 type wherever the tutor reads the keyboard: Ö Ü Å Ç $, at the same bytes in
// code pages 437 and 857.
constexpr const char* SOFT_KEYS[] = {"\x99", "\x9A", "\x8F", "\x80", "$"};

enum class Command { AddWords, EditWords, Random, Search, Help, Quit };

// The command line of the title screen, and the keys the menu acts on: the capital is the key.
struct CommandName {
    Command command;
    std::string_view capital;
    std::string_view rest;
};

constexpr CommandName COMMANDS[] = {
    {Command::AddWords, "A", "dd words "}, {Command::EditWords, "E", "dit words "},
    {Command::Random, "R", "andom "},      {Command::Search, "S", "earch "},
    {Command::Help, "H", "elp   "},        {Command::Quit, "Q", "uit   "},
};

void writeHeading(Console& console) {
    console.setColour(colour::CYAN);
    console.print("                   Lingomar Version 2.0");
    console.print(TITLE_INDENT + "A vocabulary drill - see man VOCARINP for details");
    console.print(TITLE_INDENT + "Help and feedback: see man VOCARINP");
    console.print("");
    console.print("Special Key assignments: See bottom of screen.");
    for (int key = 1; key <= 5; ++key) {
        console.setSoftKey(key, SOFT_KEYS[key - 1]);
    }
    console.showSoftKeys(); // draws the key line once, with every label set
    console.print("");
    console.setColour(colour::LIGHT_BLUE);
    console.print("Choose lesson number(s) -separated by commas&dashes- to begin:");
    console.print("");
    console.setColour(colour::RED);
}

void writeCommandLine(Console& console) {
    console.setColour(colour::CYAN);
    console.moveCursor(20, 1, true);
    console.print("Other commands:");
    console.print("");
    for (const CommandName& name : COMMANDS) {
        console.setColour(colour::BLINKING_WHITE);
        console.print(name.capital, PrintEnd::Stay);
        console.setColour(colour::LIGHT_CYAN);
        console.print(name.rest, PrintEnd::Stay);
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

// Any key that names no command goes on as Help does: to a drill or the help page.
Command commandOf(const std::string& key) {
    const auto* named = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                     [&](const CommandName& name) { return name.capital == key; });
    return named == std::end(COMMANDS) ? Command::Help : named->command;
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
        switch (commandOf(key)) {
        case Command::AddWords:
            addWords(tutor);
            break;
        case Command::EditWords:
            editLesson(tutor);
            break;
        case Command::Search:
            searchWords(tutor);
            break;
        case Command::Quit:
            quit(tutor);
        case Command::Random:
            if (tutor.listedLessons.empty()) {
                return; // nothing to pick: the title screen comes back
            }
            tutor.selection = pickRandomLesson(tutor.listedLessons, tutor.randomFraction());
            startDrill(tutor);
            return;
        case Command::Help:
            startDrill(tutor);
            return;
        }
        tutor.dictionary.close(); // the activities above leave it open for the menu to close
        return;
    }
}

} // namespace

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
