// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An Anki package (.apkg, a deck; .colpkg, a whole collection): a zip holding the collection's
// SQLite database and its media, of which the tutor takes the database alone.
#include "transfer/AnkiCollection.h"

#include <cstddef>
#include <string>
#include <string_view>

// The most that a package's collection may unpack to: far more than any collection whose notes
// fit a dictionary, far less than a zip bomb would fill memory with.
inline constexpr std::size_t MAX_COLLECTION_BYTES = std::size_t{256} << 20;

// The start of a zip archive (a package, not a table).
bool isZipArchive(std::string_view start);

// The collection's database in the package, and which entry held it. The package's meta entry,
// when present, names it: collection.anki21b, compressed with zstd. Without meta it is
// collection.anki21, else collection.anki2.
struct PackagedCollection {
    std::string entry;
    std::string bytes;
};

// Reads the package's zip from memory (nothing of it is ever written out). shown names the
// package in messages. Throws AnkiError for a damaged zip, a zip that holds no collection, an
// entry whose name leads outside the package, or a collection larger than the bound.
PackagedCollection unpackCollection(std::string_view zip, const std::string& shown);

// The package read whole: unpackCollection, then readAnkiCollection.
AnkiCollection readAnkiPackage(std::string_view zip, const std::string& shown);
// The same from the package's file, read where it lies as the zip's directory leads.
AnkiCollection readAnkiPackageFile(const std::string& path, const AnkiProgress& progress = {});
