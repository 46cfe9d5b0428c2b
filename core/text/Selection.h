// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns the typed lesson list ("1,3-5") into the comma-framed list the drill loads from
// (",1,3,4,5,"). Every dash becomes the run of numbers between the digits around it; all
// else keeps its typed form. Never fails. Range ends above 100 count as 100: only 0..99 can
// match a two-character lesson field, so huge ranges cost nothing and match the same.
std::string expandSelection(std::string_view selection);

// Whether a record whose lesson field is lessonField (its two bytes as stored) belongs to the
// expanded list: the field without its trailing blanks stands between two commas there. This
// is the one rule of every place that takes chosen lessons (drill, review, export): a field of
// "7 " is taken by 7 and by 5-8, one of "07" or " 7" only by a list holding that very text, a
// blank field never.
bool takesLessonField(std::string_view wantedLessons, std::string_view lessonField);

// The lesson drawn for the R command, in decimal: one of the lessons the title screen lists,
// each as likely as the others; fraction in [0, 1). lessons must not be empty.
std::string pickRandomLesson(const std::vector<int>& lessons, double fraction);

// Whether the selection starts with a non-zero number (an optional minus sign and digits);
// otherwise the menu shows the help page instead of a drill.
bool hasLeadingLesson(std::string_view selection);

// Ascending lesson numbers as runs, each run of consecutive numbers one text: 1, 3, 4, 5 and
// 9 give "1", "3-5" and "9".
std::vector<std::string> lessonRuns(const std::vector<int>& ascending);

// The selection that takes the lessons of exactly these fields, each as stored without its
// trailing blanks ("7", "07"): the plain numbers in ascending runs, any other text as it is,
// apart by commas. Its expansion (expandSelection) takes those fields and no other.
std::string lessonSelection(const std::vector<std::string>& lessonFields);

// A lesson number as typed on the command line or in an imported cell: one to three digits
// (so "007" is lesson 7) of a value from 1 to 99, the numbers a two-character field holds.
std::optional<int> lessonNumber(std::string_view digits);
