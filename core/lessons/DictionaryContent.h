// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// Whether a file's bytes are a dictionary rather than a text: whole 34-byte records, at least
// one, each with a lesson field of digits and blanks only (two blanks in a deleted record).
// Told by content, never by name, so a dictionary may be called anything.
bool isDictionaryContent(std::string_view bytes);
