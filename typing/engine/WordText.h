// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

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

// How letters compare: Exact keeps every case apart; the others fold capitals to small letters.
// Turkish pairs I with the dotless ı and İ with i, as Turkish writes them; Common pairs I and İ
// with i, and keeps ı a letter of its own.
enum class Folding { Exact, Common, Turkish };

// One letter for every case form: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic capitals
// become small letters (the I as folding says). Other code points stay as they are.
char32_t FoldCase(char32_t c, Folding folding);

// Equal when only the case of letters differs (FoldCase). Valid UTF-8 sequences are compared as
// letters; a byte that is not part of one must equal the same byte. Never allocates.
bool SameIgnoringCase(const char* a, const char* b, Folding folding);

// The alphabet a text's own letters suggest: Turkish for ğ, ş, ı or İ, German for ß or ä, the
// one with more of them; else Latin. It picks a word list's keyboard and its folding.
enum class Alphabet { Latin, Turkish, German };
Alphabet GuessAlphabet(std::string_view text);
// Turkish folding for a Turkish text, Common for any other.
Folding FoldingOf(Alphabet alphabet);

// Marks a byte that starts no valid UTF-8 sequence: such a byte reads as LoneByte plus its value,
// a letter of its own that equals no code point.
inline constexpr char32_t LoneByte = 0x110000;

// Reads the letters of a NUL-terminated word into letters, at most capacity of them, folded by
// FoldCase. byteStarts, when given, receives where each letter's bytes begin. Returns how many
// letters were read. Never allocates.
int DecodeLetters(const char* text, char32_t* letters, int capacity, Folding folding,
                  int* byteStarts = nullptr);

// The UTF-8 form of one letter as DecodeLetters reads it; a lone byte shows as U+FFFD.
std::string LetterText(char32_t letter);
