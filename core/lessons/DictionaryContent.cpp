// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lessons/DictionaryContent.h"

#include "dictionary/DictionaryFile.h"

#include <algorithm>

namespace {

// Checks the length first, then the two lesson bytes that open each record; the first mismatch
// settles it.
bool isLessonFieldByte(char byte) {
    return byte == ' ' || (byte >= '0' && byte <= '9');
}

} // namespace

bool isDictionaryContent(std::string_view bytes) {
    if (bytes.empty() || bytes.size() % RECORD_LENGTH != 0) {
        return false;
    }
    // The length is a multiple of RECORD_LENGTH here, so at + 1 stays inside the last record.
    for (std::size_t at = 0; at < bytes.size(); at += RECORD_LENGTH) {
        if (!isLessonFieldByte(bytes[at]) || !isLessonFieldByte(bytes[at + 1])) {
            return false;
        }
    }
    return true;
}
