// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keyboards the Keys tab can draw: the character keys of each layout, row by row. They come
// from data files, one a layout, read at start; US is built in, for when none can be read.
#include "engine/WordText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeyboardLayout {
    std::string Name; // as the player chooses it, and as it is remembered
    Alphabet Letters; // the word lists it is the keyboard for
    // The X keyboard layout it stands for ("tr") and its variant ("f"; empty for the plain one).
    std::string XkbLayout;
    std::string XkbVariant;
    // UTF-8, the number row first: each key its own character and the one Shift gives, the keys
    // apart by a space.
    std::vector<std::string> Rows;
    std::vector<int> Indent; // each row's start, in quarters of a key
};

// The layouts read by the last LoadKeyboardLayouts, else the built-in US one alone.
const std::vector<KeyboardLayout>& KeyboardLayouts();

// Reads every *.kbd file of dir, in the order of their names, for KeyboardLayouts. A file that
// cannot be read, is damaged or names no keys is skipped; what was wrong with each is returned
// (empty when nothing was), for one message. With no layout read, the built-in US one stays.
std::string LoadKeyboardLayouts(const std::string& dir);

// One layout file's text; nullopt, with the reason, when it is damaged or names no keys.
std::optional<KeyboardLayout> ParseKeyboardLayout(std::string_view text, std::string& reason);

// The index of the layout made for a word list of these letters, its plain one before its
// variants; 0 when none is.
int LayoutFor(Alphabet letters);

// The index of the layout named name, or -1.
int LayoutByName(std::string_view name);

// The index of the layout standing for this X keyboard layout and variant, or -1.
int LayoutForXkb(std::string_view layout, std::string_view variant);

struct KeyboardKey {
    char32_t Plain = 0;
    char32_t Shifted = 0;
};
// The keys of a row, decoded as the game decodes letters.
std::vector<KeyboardKey> KeysOfRow(std::string_view row);
