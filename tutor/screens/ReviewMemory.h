// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The review memory as the review and progress screens open it.
#include "review/ReviewMemory.h"
#include "screens/Tutor.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Reads the open dictionary and its log, telling the learner once of a log set aside; nullopt,
// after saying why, when the log cannot be read.
std::optional<ReviewMemory> openReviewMemory(Tutor& tutor, LogUse use);

// The widest line of a message: one column short of the screen, which would wrap it itself.
inline constexpr std::size_t MESSAGE_WIDTH = 79;

// A message on a screen of its own, in the colours of the score, until a key; a long one is
// wrapped between words, a path after a '/'.
void showReviewMessage(Console& console, std::string_view message);
