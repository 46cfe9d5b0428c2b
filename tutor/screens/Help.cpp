// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Help.h"

#include <string_view>

namespace {

// Draws the help page from a fixed table of lines, each put at its own row and column, then holds
// it until a key is pressed. A change of wording therefore needs its column worked out again by
// hand.
struct HelpLine {
    int row;
    int column; // centred in 70 columns, an exact half going to the even column
    std::string_view text;
};

// The column is half of 70 less the length: 23 characters leave 23.5, which goes to 24, while the
// 13 of "Instructions:" leave 28.5, which goes to 28.
constexpr HelpLine HELP_LINES[] = {
    {2, 24, "User-Supported Software"},
    {3, 34, " "},
    {4, 28, "Instructions:"},
    {5, 4, "This program has a rather large dictionary that contains both"},
    {6, 4, "Turkish and English equivalents of every word. You may choose"},
    {7, 3, "to be drilled on one or more chapters. If you wish to be quizzed"},
    {8, 4, "on just one chapter, enter the number of the chapter, then hit"},
    {9, 3, "SPACE BAR to begin. If you wish to combine several chapters into"},
    {10, 3, "the quiz, then separate the chapter numbers by commas or dashes."},
    {11, 6, "The program will keep asking the questions that you missed"},
    {12, 10, "previously, mixing them with the unasked questions."},
    {13, 6, "(A)dd option allows you to enter new words, even chapters."},
    {14, 9, "(S)earch provides a quick look-up for unknown words."},
    {15, 34, " "},
    {16, 3, "(V)ocab review asks each card when due; drills count as reviews."},
    {17, 2, "(P)rogress shows the cards of each lesson and the reviews to come."},
    {18, 2, "F8 turns speech on and off: words asked and answers shown are said."},
};

} // namespace

void showHelp(Console& console) {
    console.clearScreen();
    for (const HelpLine& line : HELP_LINES) {
        console.moveCursor(line.row, line.column);
        console.print(line.text, PrintEnd::Stay);
    }
    // The key is dropped here, so the one that ends the page is not also taken as a menu command.
    console.waitForKey();
}
