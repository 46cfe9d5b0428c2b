// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/ReviewMemory.h"

#include "review/ReviewMessages.h"
#include "screens/Colours.h"

#include <string>

std::optional<ReviewMemory> openReviewMemory(Tutor& tutor, LogUse use) {
    try {
        ReviewMemory memory = readReviewMemory(tutor.dictionary, use);
        if (!memory.notice.empty()) {
            showReviewMessage(tutor.console, memory.notice);
        }
        return memory;
    } catch (const FileError& failure) {
        if (!failure.place().empty()) {
            throw; // the dictionary's own failure, fatal as everywhere else
        }
        showReviewMessage(tutor.console, std::string(LOG_UNREADABLE) + std::string(failure.what()));
        return std::nullopt;
    }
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
