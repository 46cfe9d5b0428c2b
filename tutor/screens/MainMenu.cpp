// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/MainMenu.h"

#include "screens/AddWords.h"
#include "screens/Colours.h"
#include "screens/Drill.h"
#include "screens/EditLesson.h"
#include "screens/Help.h"
#include "screens/LessonList.h"
#include "screens/ProgressScreen.h"
#include "screens/ReviewMemory.h"
#include "screens/ReviewScreen.h"
#include "screens/Search.h"
#include "screens/SpokenWords.h"
#include "text/Selection.h"
#include "text/WrapText.h"
#include "transfer/DictionaryMerge.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace {

const std::string TITLE_INDENT(17, ' ');

// What F1, F2.. type wherever the tutor reads the keyboard. Under 437 Ö Ü Å Ç $; under 857 the
// Turkish capitals that a keyboard without a Turkish layout lacks: Ö Ü Ş Ç Ğ İ.
constexpr std::string_view SOFT_KEYS_437[] = {"\x99", "\x9A", "\x8F", "\x80", "$"};
constexpr std::string_view SOFT_KEYS_857[] = {"\x99", "\x9A", "\x9E", "\x80", "\xA6", "\x98"};

std::span<const std::string_view> softKeysOf(CodePage page) {
    if (page == CodePage::Cp857) {
        return SOFT_KEYS_857;
    }
    return SOFT_KEYS_437;
}

// Where the soft keys are told: on the line at the bottom, or, in a window of 24 rows that has
// no room for it, on row 5 itself ("F1 Ö  F2 Ü ...").
std::string softKeyAssignments(Console& console, std::span<const std::string_view> keys) {
    if (console.softKeyLineFits()) {
        return "Special Key assignments: See bottom of screen.";
    }
    std::string text = "Special Key assignments:";
    for (std::size_t n = 1; n <= keys.size(); ++n) {
        text += (n == 1 ? " F" : "  F") + std::to_string(n) + " " + std::string(keys[n - 1]);
    }
    return text;
}

enum class Command { AddWords, EditWords, Random, Search, Help, Quit, Review, Progress };

// The command line of the title screen, and the keys the menu acts on: the capital is the key.
struct CommandName {
    Command command;
    std::string_view capital;
    std::string_view rest;
};

constexpr CommandName COMMANDS[] = {
    {Command::AddWords, "A", "dd words "},  {Command::EditWords, "E", "dit words "},
    {Command::Random, "R", "andom "},       {Command::Search, "S", "earch "},
    {Command::Help, "H", "elp   "},         {Command::Quit, "Q", "uit   "},
    {Command::Review, "V", "ocab review "}, {Command::Progress, "P", "rogress"},
};

void writeHeading(Console& console) {
    console.setColour(colour::CYAN);
    console.print("                   Lingomar Version 2.0");
    console.print(TITLE_INDENT + "A vocabulary drill - see man VOCARINP for details");
    console.print(TITLE_INDENT + "Help and feedback: see man VOCARINP");
    console.print("");
    console.print(softKeyAssignments(console, softKeysOf(console.codePage())));
    setUpSoftKeys(console);
    console.print("");
    console.setColour(colour::LIGHT_BLUE);
    console.print("Choose lesson number(s) -separated by commas&dashes- to begin:");
    console.print("");
    console.setColour(colour::RED);
}

// A sync tool's conflict copy of the dictionary is named above the commands, with the command
// that merges it, until it is merged and removed.
void writeConflictNotice(Console& console, const std::string& path) {
    const std::string notice = dictionaryConflictNotice(path);
    if (notice.empty()) {
        return;
    }
    constexpr int FIRST_ROW = 16;
    constexpr int LAST_ROW = 19;
    console.setColour(colour::LIGHT_RED);
    console.moveCursor(FIRST_ROW, 1, true);
    int row = FIRST_ROW;
    for (const std::string& line : wrapText(notice, MESSAGE_WIDTH)) {
        if (row++ > LAST_ROW) {
            break;
        }
        console.print(line);
    }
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

// The lessons typed before V, or every lesson when none were.
LessonChoice typedLessons(const Tutor& tutor) {
    if (!hasLeadingLesson(tutor.selection)) {
        return {};
    }
    return chosenLessons(tutor.selection);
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
        case Command::Review:
            runReview(tutor, typedLessons(tutor));
            break;
        case Command::Progress:
            showProgress(tutor);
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

void setUpSoftKeys(Console& console) {
    const std::span<const std::string_view> keys = softKeysOf(console.codePage());
    for (std::size_t n = 1; n <= keys.size(); ++n) {
        console.setSoftKey(static_cast<int>(n), keys[n - 1]);
    }
    console.showSoftKeys(); // draws the key line once, with every label set
}

void buildTitleScreen(Tutor& tutor) {
    Console& console = tutor.console;
    console.clearScreen();
    console.seedRandom();
    writeHeading(console);
    tutor.dictionary.open(); // closes first when an activity left it open
    if (const std::string undone = tutor.dictionary.takeNotice(); !undone.empty()) {
        showReviewMessage(console, undone); // an import cut short, undone: told once
        console.clearScreen();
        writeHeading(console);
    }
    scanLessons(tutor);
    writeConflictNotice(console, tutor.dictionary.fileName());
    writeCommandLine(console);
    tutor.selection.clear();
}

void mainMenu(Tutor& tutor) {
    offerSpeechKey(tutor);
    for (;;) {
        buildTitleScreen(tutor);
        runKeyLoop(tutor);
    }
}
