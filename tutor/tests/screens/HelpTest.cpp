// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "TutorSession.h"

#include <gtest/gtest.h>

namespace {

// Drives the tutor from its title screen to the help page with scripted keys and compares the
// whole screen with one expected picture, so a shifted or reworded row fails the test. Row 1 of
// the picture is the blank line below the opening delimiter, which puts the title on row 2.
const char* const HELP_PAGE = R"(

                       User-Supported Software

                           Instructions:
   This program has a rather large dictionary that contains both
   Turkish and English equivalents of every word. You may choose
  to be drilled on one or more chapters. If you wish to be quizzed
   on just one chapter, enter the number of the chapter, then hit
  SPACE BAR to begin. If you wish to combine several chapters into
  the quiz, then separate the chapter numbers by commas or dashes.
     The program will keep asking the questions that you missed
         previously, mixing them with the unasked questions.
     (A)dd option allows you to enter new words, even chapters.
        (S)earch provides a quick look-up for unknown words.

  (V)ocab review asks each card when due; drills count as reviews.
 (P)rogress shows the cards of each lesson and the reviews to come.
 F8 turns speech on and off: words asked and answers shown are said.






1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)";

// Enter with no lesson number typed opens the page. Colour 11 is sampled at two places: the U of
// the title (row 2, column 24) and the bracket of (S)earch (row 14, column 9).
TEST(Help, centresEachItemOnItsRowInTheMenusColourTheSameEachTime) {
    TutorSession session(record("1", "A", "X"));
    session.type("\r");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, HELP_PAGE);
    EXPECT_EQ(session.terminal.foregroundAt(2, 24), 11);
    EXPECT_EQ(session.terminal.foregroundAt(14, 9), 11);

    // Had Up not ended the page, the h would be used up as the closing key and the title screen
    // would stand here instead.
    TutorSession twice(record("1", "A", "X"));
    twice.type("\r");
    twice.terminal.press(SpecialKey::Up); // any key ends the page, an extended one too
    twice.type("h");
    twice.runUntilKeysRunOut();
    EXPECT_SCREEN(twice.terminal, HELP_PAGE);
    EXPECT_EQ(twice.fileBytes(), record("1", "A", "X"));
}

} // namespace
