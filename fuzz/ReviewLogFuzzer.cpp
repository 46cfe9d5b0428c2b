// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log over arbitrary file contents, joined logs and damaged entries among them:
// consulting it writes nothing; a review reads the same entries (cutting a torn end) or, when
// the first header is unreadable, sets the log aside whole, never half; a merge of the file
// takes every readable entry a review kept; a review appended afterwards reads back after the
// entries kept; and replaying any log gives every card a state within the scheduler's bounds.
#include "FuzzFile.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <algorithm>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile file("VOCARIN.DAT.reviews");
    static const FuzzFile copy("copy.reviews");
    static const FuzzFile merged("merged.reviews");
    static const std::string aside = file.path() + ".damaged";
    file.write(data, size);
    copy.write(data, size);

    ReviewLog consulted(file.path(), LogUse::Consulting);
    consulted.load();
    if (access(aside.c_str(), F_OK) == 0)
        std::abort();

    // A review reads what consulting reads: a damaged start is set aside and its readable
    // reviews carried into the new log; a newer version's log is read and never written.
    ReviewLog log(file.path());
    log.load();
    if (log.entries() != consulted.entries())
        std::abort();
    const bool newer = log.newerVersionRefusal().has_value();
    if (newer && access(aside.c_str(), F_OK) == 0)
        std::abort();
    unlink(aside.c_str());
    const std::vector<ReviewEntry> kept = log.entries();

    // Every entry a review keeps, a merge of the same bytes into an empty log takes too.
    unlink(merged.path().c_str());
    ReviewLog fresh(merged.path(), LogUse::Consulting);
    fresh.load();
    try {
        fresh.merge(copy.path());
    } catch (const FileError&) {
        if (!kept.empty() && !newer)
            std::abort();
    }
    if (newer)
        return 0;
    for (const ReviewEntry& entry : kept) {
        if (std::find(fresh.entries().begin(), fresh.entries().end(), entry) ==
            fresh.entries().end())
            std::abort();
    }

    std::vector<WordRecord> records(3);
    for (WordRecord& record : records) {
        record.lesson = {'1', ' '};
    }
    CardDeck deck(records, CodePage::Cp437,
                  LearnerCalendar(4, [](std::int64_t) { return std::int64_t{0}; }));
    const ReviewEntry next = deck.entryFor(5, 1'800'000'000, Grade::Good);
    log.append({&next, 1});
    ReviewLog reread(file.path());
    reread.load();
    std::vector<ReviewEntry> expected = kept;
    expected.push_back(next);
    // The same review in an earlier run of a joined log counts once.
    const bool repeated = std::find(kept.begin(), kept.end(), next) != kept.end();
    if (!repeated && reread.entries() != expected)
        std::abort();

    // The fuzzed times and grades, as reviews of the deck's own cards, in the fuzzed order.
    std::vector<ReviewEntry> reviews;
    for (const ReviewEntry& entry : kept) {
        reviews.push_back(deck.entryFor(entry.record % deck.slots(), entry.time, entry.grade));
    }
    deck.replay(reviews, 1'800'000'000); // fuzzed times after this one lie in the future
    for (int slot = 0; slot < deck.slots(); ++slot) {
        const CardState& state = deck.state(slot);
        if (state.reviews > 0 &&
            (state.memory.stability < 0.001 || state.memory.stability > MAX_STABILITY ||
             state.memory.difficulty < 1.0 || state.memory.difficulty > 10.0 ||
             deck.dueDay(slot) <= state.lastDay))
            std::abort();
    }
    return 0;
}
