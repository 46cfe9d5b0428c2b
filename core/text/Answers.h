// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

// How a typed answer is held against a stored word, wherever a learner answers: the tutor's
// drill and review, and the game's meaning modes.

// The word a question wants, out of its 16-byte answer field: the field up to its first pair
// of blanks, the whole field when it has none, and without a lone blank at the end, so a word
// of 15 letters can be answered (the line input drops trailing blanks from what is typed).
std::string expectedAnswer(std::string_view answerField);

// Right when the typed answer equals the expected one or one of its "/" alternatives whole:
// DOG/HOUND takes DOG/HOUND, DOG and HOUND, never OG or HOU. Both are compared in their
// matching form (Text.h), so the case of the letters and the forms of I do not count.
bool isRightAnswer(std::string_view answer, std::string_view expected, CodePage page);

// The alternatives of an expected answer, apart by "/", empty ones left out: DOG/HOUND gives
// DOG and HOUND. A game types one of them where a review would take the whole.
std::vector<std::string_view> answerAlternatives(std::string_view expected);

// For a review on a code page 857 dictionary: an answer that is not right, but would be if the
// marks of the national letters were left out of both (U for Ü, S for Ş, C for Ç, O for Ö, G
// for Ğ). Always false with code page 437.
bool isAlmostRight(std::string_view answer, std::string_view expected, CodePage page);

// A hint: the expected word's letters as far as the typed line already has them right, and one
// more; the whole word once all of it is typed.
std::string hintedAnswer(std::string_view typed, std::string_view expected, CodePage page);
