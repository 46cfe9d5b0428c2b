// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Character rules shared by the word source and the engine. Words are byte strings; bytes from
// 0x80 up are ordinary word characters, read as UTF-8 where they form valid sequences.

// Tab, line feed, vertical tab, form feed, carriage return and space: nothing else separates words.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The 32 printable ASCII characters that are neither letters, digits nor the space.
constexpr bool IsPunctuation(char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// One letter for every case form: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic capitals
// become small letters, and the Turkish dotted and dotless I are both "i". Other code points
// stay as they are.
char32_t FoldCase(char32_t c);

// Equal when only the case of letters differs (FoldCase). Valid UTF-8 sequences are compared as
// letters; a byte that is not part of one must equal the same byte. Never allocates.
bool SameIgnoringCase(const char* a, const char* b);

// Marks a byte that starts no valid UTF-8 sequence: such a byte reads as LoneByte plus its value,
// a letter of its own that equals no code point.
inline constexpr char32_t LoneByte = 0x110000;

// Reads the letters of a NUL-terminated word into letters, at most capacity of them, folded by
// FoldCase when fold is set. byteStarts, when given, receives where each letter's bytes begin.
// Returns how many letters were read. Never allocates.
int DecodeLetters(const char* text, char32_t* letters, int capacity, bool fold,
                  int* byteStarts = nullptr);

// The UTF-8 form of one letter as DecodeLetters reads it; a lone byte shows as U+FFFD.
std::string LetterText(char32_t letter);
