// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/ReviewMemory.h"

#include "review/DictionaryCards.h"
#include "review/LoadCardStates.h"
#include "review/ReviewMessages.h"
#include "screens/Colours.h"

#include <string>

std::optional<ReviewMemory> openReviewMemory(Tutor& tutor) {
    ReviewMemory memory{CardDeck(readWholeRecords(tutor.dictionary)),
                        ReviewLog(ReviewLog::besideDictionary(tutor.dictionary.fileName()))};
    try {
        memory.log.load();
    } catch (const FileFailure& failure) {
        showReviewMessage(tutor.console,
                          std::string(LOG_UNREADABLE) + std::string(failure.message));
        return std::nullopt;
    }
    if (const std::string notice = memory.log.takeNotice(); !notice.empty()) {
        showReviewMessage(tutor.console, notice);
    }
    loadCardStates(memory.deck, memory.log, SavedCopy::ReadAndSave);
    return memory;
}

void showReviewMessage(Console& console, std::string_view message) {
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    console.moveCursor(10, 1);
    console.setColour(colour::LIGHT_RED);
    console.print(message);
    console.print("");
    console.setColour(colour::LIGHT_BLUE);
    console.print("Press a key to go on");
    console.discardTypedKeys();
    console.waitForKey();
}
