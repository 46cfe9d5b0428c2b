// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "review/ReviewMemory.h"

#include "review/DictionaryCards.h"

ReviewMemory readReviewMemory(DictionaryFile& dictionary) {
    ReviewMemory memory{CardDeck(readWholeRecords(dictionary)),
                        ReviewLog(ReviewLog::besideDictionary(dictionary.fileName())),
                        {}};
    memory.log.load();
    memory.notice = memory.log.takeNotice();
    memory.deck.replay(memory.log.entries());
    return memory;
}
