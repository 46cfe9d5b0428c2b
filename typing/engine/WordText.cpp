// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordText.h"

#include "text/Utf8.h"

namespace {

// Reads the character at text and moves past it: the code point of a valid UTF-8 sequence,
// otherwise one byte, a letter of its own.
char32_t NextCharacter(const char*& text) {
    const auto lead = static_cast<unsigned char>(*text);
    if (lead < 0x80) { // most letters, read without a call
        ++text;
        return lead;
    }
    // A sequence has at most four bytes, and the terminator cuts it.
    std::size_t length = 1;
    while (length < 4 && text[length] != '\0') {
        ++length;
    }
    std::size_t read = 0;
    const auto c = nextCodePoint(std::string_view(text, length), read);
    text += c ? read : 1;
    return c ? *c : LoneByte + lead;
}

constexpr bool IsEven(char32_t c) {
    return c % 2 == 0;
}

int Count(std::string_view text, std::string_view letter) {
    int count = 0;
    for (std::size_t at = text.find(letter); at != std::string_view::npos;
         at = text.find(letter, at + letter.size())) {
        ++count;
    }
    return count;
}

} // namespace

char32_t FoldCase(char32_t c, Folding folding) {
    if (folding == Folding::Exact) {
        return c;
    }
    if (c == 'I') {
        return folding == Folding::Turkish ? U'ı' : U'i';
    }
    if (c == U'İ') {
        return 'i';
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c < 0x100) {
        return c;
    }
    // Latin Extended-A pairs capitals and small letters, capital first, except where a letter
    // without a pair shifts the pattern by one.
    if ((c <= 0x137 || (c >= 0x14A && c <= 0x177)) && IsEven(c)) {
        return c + 1;
    }
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !IsEven(c)) {
        return c + 1;
    }
    if (c == 0x178) {
        return 0xFF; // Y with diaeresis
    }
    if (c == 0x17F) {
        return 's'; // long s
    }
    if (c >= 0x218 && c <= 0x21B && IsEven(c)) {
        return c + 1; // Romanian S and T with comma below
    }
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20; // Greek and Russian capitals
    }
    if (c == 0x3C2) {
        return 0x3C3; // final sigma
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50; // the other Cyrillic capitals
    }
    if (c == 0x1E9E) {
        return 0xDF; // capital sharp s
    }
    return c;
}

bool SameIgnoringCase(const char* a, const char* b, Folding folding) {
    const char* left = a;
    const char* right = b;
    while (*left != '\0' && *right != '\0') {
        if (FoldCase(NextCharacter(left), folding) != FoldCase(NextCharacter(right), folding)) {
            return false;
        }
    }
    return *left == *right;
}

int DecodeLetters(const char* text, char32_t* letters, int capacity, Folding folding,
                  int* byteStarts) {
    const char* at = text;
    int count = 0;
    while (*at != '\0' && count < capacity) {
        if (byteStarts != nullptr) {
            byteStarts[count] = static_cast<int>(at - text);
        }
        const char32_t letter = NextCharacter(at);
        letters[count++] = FoldCase(letter, folding);
    }
    return count;
}

Alphabet GuessAlphabet(std::string_view text) {
    // Letters only one of the two alphabets has on a key of its own; ö, ü and ç are shared.
    const int turkish = Count(text, "ğ") + Count(text, "ş") + Count(text, "ı") + Count(text, "İ") +
                        Count(text, "Ğ") + Count(text, "Ş");
    const int german = Count(text, "ß") + Count(text, "ä") + Count(text, "Ä");
    if (turkish == 0 && german == 0) {
        return Alphabet::Latin;
    }
    return turkish >= german ? Alphabet::Turkish : Alphabet::German;
}

Folding FoldingOf(Alphabet alphabet) {
    return alphabet == Alphabet::Turkish ? Folding::Turkish : Folding::Common;
}

std::string LetterText(char32_t letter) {
    std::string text;
    appendUtf8(text, letter >= LoneByte ? char32_t{0xFFFD} : letter);
    return text;
}
