#pragma once

// Character rules shared by the word source and the engine. Bytes are single-byte characters;
// bytes from 0x80 up are ordinary word characters.

// Tab, line feed, vertical tab, form feed, carriage return and space: nothing else separates words.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The 32 printable ASCII characters that are neither letters, digits nor the space.
constexpr bool IsPunctuation(char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// Equal when only the case of the ASCII letters A-Z and a-z differs; every other byte must match.
bool SameIgnoringCase(const char* a, const char* b);
