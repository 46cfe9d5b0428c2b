// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The spaced review: the due cards of the chosen lessons, then new ones, asked in the drill's
// screen places until none is left or the learner presses Esc, then a summary.
#include "review/DueQueue.h"
#include "screens/Tutor.h"

// Reads the dictionary (open) and its review log, asks the cards, shows the summary and waits
// for a key. Every answer is in the log before the next card is shown.
// false when the review refused to start: its log was written by a newer version.
bool runReview(Tutor& tutor, const LessonChoice& lessons = {});
