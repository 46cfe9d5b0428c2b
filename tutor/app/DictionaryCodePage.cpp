// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "dictionary/DictionaryFile.h"

#include <algorithm>
#include <fstream>
#include <string>

CodePage codePageFor(const CommandLine& line) {
    if (line.codePageChosen) {
        return line.codePage;
    }
    // As much as a dictionary may hold; a missing or unreadable one shows nothing, and opening
    // it reports why.
    std::string bytes(static_cast<std::size_t>(MAX_RECORDS) * RECORD_LENGTH, '\0');
    std::ifstream file(line.dictionary, std::ios::binary);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(file ? bytes.size()
                      : static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return codepage::chosenFor(std::nullopt, std::nullopt, bytes);
}
