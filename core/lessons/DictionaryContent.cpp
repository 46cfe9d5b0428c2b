// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/DictionaryContent.h"

#include "dictionary/DictionaryFile.h"

#include <algorithm>
#include <array>

namespace {

// Judges a dictionary by its bytes alone, stepping through them one record at a time. One check
// accepts or refuses the whole content by its lesson fields, the other searches the word bytes for
// a letter that settles the code page.
bool isLessonFieldByte(char byte) {
    return byte == ' ' || (byte >= '0' && byte <= '9');
}

} // namespace

bool isDictionaryContent(std::string_view bytes) {
    if (bytes.empty() || bytes.size() % RECORD_LENGTH != 0) {
        return false;
    }
    for (std::size_t at = 0; at < bytes.size(); at += RECORD_LENGTH) {
        if (!isLessonFieldByte(bytes[at]) || !isLessonFieldByte(bytes[at + 1])) {
            return false;
        }
    }
    return true;
}

CodePage likelyCodePage(std::string_view dictionaryBytes) {
    static constexpr std::array<char32_t, 6> only857 = {U'Ş', U'ş', U'Ğ', U'ğ', U'İ', U'ı'};
    for (std::size_t at = 0; at + RECORD_LENGTH <= dictionaryBytes.size(); at += RECORD_LENGTH) {
        // The two lesson bytes are left out, as only the words can hold letters.
        const std::string_view words = dictionaryBytes.substr(at + 2, RECORD_LENGTH - 2);
        const bool turkishLetter = std::ranges::any_of(words, [](char byte) {
            const char32_t glyph =
                codepage::toUnicode(CodePage::Cp857, static_cast<unsigned char>(byte));
            return std::ranges::find(only857, glyph) != only857.end();
        });
        if (turkishLetter) {
            return CodePage::Cp857;
        }
    }
    // Also the result for empty input or for words in plain ASCII, which give no evidence either
    // way.
    return CodePage::Cp437;
}
