// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewMemory.h"

#include "review/DictionaryCards.h"

ReviewMemory readReviewMemory(DictionaryFile& dictionary, CodePage page, const ReviewDay& day,
                              LogUse use) {
    ReviewMemory memory{CardDeck(readWholeRecords(dictionary), page, day.calendar),
                        ReviewLog(ReviewLog::besideDictionary(dictionary.fileName()), use),
                        {}};
    memory.log.load();
    memory.log.mergeConflictCopies();
    memory.notice = memory.log.takeNotice();
    memory.deck.followEdits(memory.log.edits());
    memory.deck.replay(memory.log.entries(), day.now);
    return memory;
}
