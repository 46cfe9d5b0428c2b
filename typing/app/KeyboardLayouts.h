// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keyboards the Keys tab can draw: the character keys of each layout, row by row, as their
// unshifted letters.
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct KeyboardLayout {
    std::string_view Name;                // as the player chooses it, and as it is remembered
    std::array<std::string_view, 4> Rows; // UTF-8, one key a letter, the number row first
    std::array<int, 4> Indent;            // each row's start, in quarters of a key
};

const std::vector<KeyboardLayout>& KeyboardLayouts();

// The layout whose own letters a text uses most: Turkish Q for ğ, ş, ı or İ; German for ß, ä;
// else US. An index into KeyboardLayouts().
int GuessLayout(std::string_view text);

// The index of the layout named name, or -1.
int LayoutByName(std::string_view name);

// The letters of a row, one string each.
std::vector<std::string> KeysOfRow(std::string_view row);
