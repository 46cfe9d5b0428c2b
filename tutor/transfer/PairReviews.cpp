// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/PairReviews.h"

#include "dictionary/RecordFields.h"
#include "review/ReviewLog.h"
#include "text/Text.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace {

// Attaches reviews to dictionary records through a map built in one pass over the whole
// dictionary. Each record with a lesson is entered under its folded pair, with its number and
// fingerprint; each review is then looked up by a key made the same way. The matches become log
// entries, sorted by time and handed to the log, which is loaded first.
struct StoredRecord {
    std::uint16_t number = 0;
    std::uint64_t fingerprint = 0;
};

std::string pairKey(int lesson, std::string_view turkish, std::string_view english, CodePage page) {
    std::string key(1, static_cast<char>(lesson));
    key.append(turkish);
    key.append(english);
    toMatchingForm(key, page);
    return key;
}

} // namespace

PairReviewCount appendPairReviews(DictionaryFile& dictionary, CodePage page,
                                  const std::vector<PairReview>& reviews) {
    PairReviewCount count;
    // Without reviews neither the dictionary nor the log is touched.
    if (reviews.empty()) {
        return count;
    }
    std::unordered_map<std::string, StoredRecord> records;
    dictionary.open();
    std::int32_t number = 0;
    for (auto run = dictionary.readNextRun(); !run.empty(); run = dictionary.readNextRun()) {
        for (const char* at = run.data(); at != run.data() + run.size(); at += RECORD_LENGTH) {
            // Counted before the lesson test, so a skipped record still uses up its number: if
            // record 2 has no lesson, the next is still 3.
            ++number;
            const int lesson = lessonValue({at + offsetof(WordRecord, lesson), 2});
            if (lesson == 0) {
                continue;
            }
            // try_emplace leaves an existing entry alone, so of records 4 and 9 with one pair, 4
            // stays.
            records.try_emplace(pairKey(lesson, {at + offsetof(WordRecord, turkish), 16},
                                        {at + offsetof(WordRecord, english), 16}, page),
                                StoredRecord{static_cast<std::uint16_t>(number),
                                             recordFingerprint({at, RECORD_LENGTH})});
        }
    }
    dictionary.close();
    std::vector<ReviewEntry> entries;
    entries.reserve(reviews.size());
    for (const PairReview& review : reviews) {
        const auto found =
            records.find(pairKey(review.lesson, review.turkishField, review.englishField, page));
        if (found == records.end()) {
            continue;
        }
        entries.push_back({review.time, found->second.fingerprint, found->second.number,
                           review.direction, review.grade});
    }
    // Stable, so reviews with equal times keep the order the caller gave.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ReviewEntry& a, const ReviewEntry& b) { return a.time < b.time; });
    ReviewLog log(ReviewLog::besideDictionary(dictionary.fileName()), LogUse::Consulting);
    log.load();
    count.added = log.appendMissing(entries);
    // Counts matched reviews only: 5 entries with 2 appended leave 3 present.
    count.present = entries.size() - count.added;
    return count;
}
