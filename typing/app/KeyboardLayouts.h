// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keyboards the Keys tab can draw: the character keys of each layout, row by row.
#include "engine/WordText.h"

#include <array>
#include <string_view>
#include <vector>

struct KeyboardLayout {
    std::string_view Name; // as the player chooses it, and as it is remembered
    Alphabet Letters;      // the word lists it is the keyboard for
    // UTF-8, the number row first: each key its own character and the one Shift gives, the keys
    // apart by a space.
    std::array<std::string_view, 4> Rows;
    std::array<int, 4> Indent; // each row's start, in quarters of a key
};

const std::vector<KeyboardLayout>& KeyboardLayouts();

// The index of the layout made for a word list of these letters.
int LayoutFor(Alphabet letters);

// The index of the layout named name, or -1.
int LayoutByName(std::string_view name);

struct KeyboardKey {
    char32_t Plain = 0;
    char32_t Shifted = 0;
};
// The keys of a row, decoded as the game decodes letters.
std::vector<KeyboardKey> KeysOfRow(std::string_view row);
