// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A dictd database from outside: the input up to its first NUL byte is the index, the rest the
// dictzip body. Whatever they hold, the reader gives entries or says the database is damaged,
// and the meanings are read from every entry it gives.
#include "FuzzFile.h"
#include "meanings/DamagedDictionary.h"
#include "meanings/DictdDatabase.h"
#include "meanings/EntryMeanings.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* split = std::find(data, data + size, std::uint8_t{0});
    const FuzzFile index("fuzz.index");
    const FuzzFile body("fuzz.dict.dz");
    index.write(data, static_cast<std::size_t>(split - data));
    const std::uint8_t* rest = split == data + size ? split : split + 1;
    body.write(rest, static_cast<std::size_t>(data + size - rest));
    try {
        for (const DictdEntry& entry : readDictd(index.path(), body.path())) {
            entryMeanings(entry.text);
        }
    } catch (const DamagedDictionary&) {
    }
    return 0;
}
