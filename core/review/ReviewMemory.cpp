// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewMemory.h"

#include "review/DictionaryCards.h"
#include "review/ParametersFile.h"

// Builds the deck from the stored weights and the dictionary's records, then loads the log, merges
// conflict copies into it and replays the result into the cards. The merge has to come before the
// replay, or reviews it brought in would be absent from the card states.
ReviewMemory readReviewMemory(DictionaryFile& dictionary, CodePage page, const ReviewDay& day,
                              LogUse use, const ReviewSettings& settings) {
    const StoredParameters stored =
        readParameters(parametersBesideDictionary(dictionary.fileName()));
    ReviewMemory memory{
        CardDeck(readWholeRecords(dictionary), page, day.calendar, settings, stored.parameters),
        ReviewLog(ReviewLog::besideDictionary(dictionary.fileName()), use),
        {}};
    memory.log.load();
    memory.log.mergeConflictCopies();
    // Taken only after the merge, which adds to the same notice.
    memory.notice = memory.log.takeNotice();
    if (!stored.notice.empty()) {
        memory.notice += (memory.notice.empty() ? "" : " ") + stored.notice;
    }
    memory.deck.followEdits(memory.log.edits());
    memory.deck.replay(memory.log.entries(), day.now);
    return memory;
}
