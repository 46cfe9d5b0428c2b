// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log over arbitrary file contents: it is either read (a torn end cut off) or set
// aside whole, never half; a review appended afterwards reads back after the entries kept; and
// replaying any log gives every card a state within the scheduler's bounds.
#include "FuzzFile.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile file("VOCARIN.DAT.reviews");
    static const std::string aside = file.path() + ".damaged";
    file.write(data, size);

    ReviewLog log(file.path());
    log.load();
    const bool setAside = !log.takeNotice().empty();
    if (setAside != (access(aside.c_str(), F_OK) == 0) || (setAside && !log.entries().empty()))
        std::abort();
    unlink(aside.c_str());
    const std::vector<ReviewEntry> kept = log.entries();

    std::vector<WordRecord> records(3);
    for (WordRecord& record : records) {
        record.lesson = {'1', ' '};
    }
    CardDeck deck(records, LearnerCalendar(4, [](std::int64_t) { return std::int64_t{0}; }));
    const ReviewEntry next = deck.entryFor(5, 1'800'000'000, Grade::Good);
    log.append({&next, 1});
    ReviewLog reread(file.path());
    reread.load();
    std::vector<ReviewEntry> expected = kept;
    expected.push_back(next);
    if (reread.entries() != expected || !reread.takeNotice().empty())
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
             deck.dueDay(slot, 0.9) <= state.lastDay))
            std::abort();
    }
    return 0;
}
