// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/ReviewMemory.h"

#include "review/ReviewMessages.h"
#include "screens/Colours.h"
#include "text/WrapText.h"

#include <string>

// Opens the review memory for the screens that need it and tells the learner what went wrong with
// its log. A notice found while reading is shown before the memory is handed back. A FileError
// without a place becomes a message and nullopt, so callers must test the result, while one with a
// place goes on to the caller. Both messages go through showReviewMessage, which holds the screen
// until a key.
std::optional<ReviewMemory> openReviewMemory(Tutor& tutor, LogUse use) {
    try {
        ReviewMemory memory = readReviewMemory(tutor.dictionary, tutor.console.codePage(),
                                               tutor.reviewDay(), use, tutor.reviewSettings);
        if (!memory.notice.empty()) {
            showReviewMessage(tutor.console, memory.notice);
        }
        return memory;
    } catch (const FileError& failure) {
        if (!failure.place().empty()) {
            throw; // the dictionary's own failure, fatal as everywhere else
        }
        const ReviewLog log(ReviewLog::besideDictionary(tutor.dictionary.fileName()));
        showReviewMessage(tutor.console, log.notKept(failure.what()));
        return std::nullopt;
    }
}

void showReviewMessage(Console& console, std::string_view message) {
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    console.moveCursor(10, 1);
    console.setColour(colour::LIGHT_RED);
    for (const std::string& line : wrapText(message, MESSAGE_WIDTH)) {
        console.print(line);
    }
    console.print("");
    console.setColour(colour::LIGHT_BLUE);
    console.print("Press a key to go on");
    // Keys typed before the message appeared are dropped, since one of them would end the wait at
    // once and the message would go unread.
    console.discardTypedKeys();
    console.waitForKey();
}
