// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/DictionaryCards.h"

#include <cstring>

// Loads the dictionary into memory by taking record 1 singly and then appending run after run
// until an empty one; a dictionary without records gives an empty list.
std::vector<WordRecord> readWholeRecords(DictionaryFile& dictionary) {
    std::vector<WordRecord> records;
    dictionary.readAt(1);
    if (dictionary.atEnd()) {
        return records;
    }
    records.push_back(dictionary.record());
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        const std::size_t before = records.size();
        // Each run must hold whole records: the room is made by RECORD_LENGTH, but the copy takes
        // run.size() bytes.
        records.resize(before + run.size() / RECORD_LENGTH);
        std::memcpy(records.data() + before, run.data(), run.size());
    }
    return records;
}
