// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An Anki package's reader over arbitrary input: a zip (libzip, zstd), or a collection's
// SQLite database itself when the input starts as one. Anything it cannot read is an AnkiError;
// what it reads converts into pairs that fit a record, in lessons 1 to 99, and histories of
// those pairs in time order.
#include "transfer/AnkiNotes.h"
#include "transfer/AnkiPackage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkConversion(const AnkiCollection& collection) {
    const AnkiImport result = convertAnki(collection, {}, StoredLessons(CodePage::Cp437));
    if (!result.refusal.empty()) {
        return;
    }
    check(result.pairs.size() +
              static_cast<std::size_t>(result.cloze + result.notPairs + result.bad) ==
          collection.notes.size());
    for (const AnkiPair& pair : result.pairs) {
        check(pair.lesson >= 1 && pair.lesson <= 99);
        check(pair.stored.turkish.length <= WORD_BYTES && pair.stored.english.length <= WORD_BYTES);
    }
    for (const AnkiHistory& history : result.histories) {
        check(history.pair < result.pairs.size());
        check(!history.reviews.empty());
        check(std::is_sorted(history.reviews.begin(), history.reviews.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; }));
        for (const AnkiReviewOf& review : history.reviews) {
            check(review.time >= 0 && review.time < MAX_REVIEW_TIME);
            check(review.grade >= Grade::Again && review.grade <= Grade::Easy);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        checkConversion(bytes.starts_with("SQLite format 3")
                            ? readAnkiCollection(std::string(bytes), "collection")
                            : readAnkiPackage(bytes, "package"));
    } catch (const AnkiError&) {
    }
    return 0;
}
