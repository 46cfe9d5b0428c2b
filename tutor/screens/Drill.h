// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/Tutor.h"

#include <string>
#include <string_view>
#include <vector>

// The row where a question's answer is typed and shown.
inline constexpr int ANSWER_ROW = 12;

// Copies the records whose lesson is in wantedLessons (",1,3,4,5,") into tutor.drillWords, in
// file order, at most DRILL_CAPACITY. Deleted records (blank lesson field) are passed over.
void loadDrillWords(Tutor& tutor, std::string_view wantedLessons);

// The drill: questions in blocks of QUESTIONS_PER_BLOCK until the user answers N at "More
// words? ", then the score. Returns at once, showing nothing, when no word matched. Leaves the
// dictionary closed.
void runDrill(Tutor& tutor, std::string_view wantedLessons);

// Blanks over a question's answer place, as far as the line input reaches from it (a long
// answer runs on into the next rows); the cursor waits at its start.
void clearAnswerPlace(Console& console);

// The stored word at the answer place, in place of all that was typed there.
void showAnswerWord(Console& console, const std::string& expected);

// After the last wrong try: why on row 24, the right word at its place and, when given, what was
// typed beside it.
void showRevealed(Console& console, const std::string& expected, std::string_view why,
                  const std::string& typed);
// showRevealed, then waits for a key.
void revealAnswer(Console& console, const std::string& expected,
                  std::string_view why = "The word was:", const std::string& typed = {});

// The score lines since program start: percentage and letter grade, then the lines of
// afterScore (what became of the drill's reviews). Waits for a key.
void showScore(Tutor& tutor, const std::vector<std::string>& afterScore = {});
