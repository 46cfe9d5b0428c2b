// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the kept keys say, made into the Keys tab of the Results dialog.
#include "desktop/ResultsDialog.h"
#include "engine/KeyStats.h"
#include "engine/LearnLetters.h"
#include "engine/WordText.h"

#include <span>
#include <string>

// What to do about it: slow down while many letters are missed, else practise the weak keys
// (or keep practising them), else work on the slow pairs; empty when nothing is known.
std::string AdviceLine(const KeyStats& stats, bool practising);

// "b, k, s"
std::string LetterList(std::span<const PracticeLetter> letters);
std::string LetterList(std::span<const char32_t> letters);

// The letters learnt, the next one and how far each unlocked letter is from the targets;
// empty while Learn letters is off.
std::string LearningLine(const LearntLetters& learnt);

// layout: an index into KeyboardLayouts(); folding: how the word list's letters pair in case;
// practised: the letters practised now, none while practice is off.
KeysView MakeKeysView(const KeyStats& stats, int layout, Folding folding,
                      std::span<const PracticeLetter> practised);
