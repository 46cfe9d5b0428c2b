// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/Answers.h"

#include <string>

inline constexpr int DRILL_CAPACITY = 500;
inline constexpr int PICK_DRAWS = 100;
inline constexpr int QUESTIONS_PER_BLOCK = 6;
inline constexpr int MAX_ATTEMPTS = 3;

// rightAnswers / questionsAsked * 100, to the nearest whole number, a half to the even one.
int scorePercentage(int rightAnswers, int questionsAsked);

// "(A)" above 89, "(B)" above 79, "(C)" above 69, "(D)" above 59, else "(F)".
std::string gradeText(int percentage);
