// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text rules of the record's fields.
#include <array>
#include <string_view>

// The digits of n without sign, left-justified and blank-padded; only the first two are kept,
// so 7 is "7 " and 150 is "15".
void writeLessonField(std::array<char, 2>& field, int n);

// The number its digits form, read from the left: blanks are passed over and the first other
// byte ends it. "7 " is 7; two blanks or two zero bytes are 0.
int lessonValue(std::string_view field);

// text left-justified, blank-padded, cut to the field's 16 bytes.
void writeTextField(std::array<char, 16>& field, std::string_view text);
