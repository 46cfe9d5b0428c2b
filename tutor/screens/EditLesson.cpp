// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/EditLesson.h"

#include "review/ReviewLog.h"
#include "screens/Colours.h"
#include "text/Text.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* CHANGED_ELSEWHERE =
    "This pair was changed by another program meanwhile; nothing was written.";
constexpr const char* NOW_DELETED = "It has been deleted.";
constexpr const char* NOW_GONE = "It is no longer in the file.";
constexpr const char* NOW_IN_LESSON = "It is now in lesson ";
constexpr const char* GO_ON = "Hit any key to go on.";

// Whole keys are compared, so an extended key (0 and its scan code) never reads as E or D.
std::string chooseAction(Console& console) {
    for (;;) {
        std::string key = console.waitForKey();
        if (key == "E" || key == "D" || key == "\r") {
            return key;
        }
    }
}

// An empty answer keeps the field; anything else is stored upper-cased without outer spaces.
template <typename Setter>
void replaceField(Console& console, std::string_view prompt, std::string_view current,
                  Language language, Setter store) {
    console.print(prompt, PrintEnd::Stay);
    console.print(current);
    const std::string typed = console.inputText();
    if (!typed.empty()) {
        store(trimSpaces(upperCase(typed, console.codePage(), language)));
    }
}

// A pair with one word mended is the same card: its reviews go on counting for it. With both
// words changed it is another pair, which starts anew.
void keepHistory(Console& console, const DictionaryFile& dictionary, const WordRecord& before) {
    const WordRecord& after = dictionary.record();
    const bool turkishChanged = after.turkish != before.turkish;
    const bool englishChanged = after.english != before.english;
    if (turkishChanged == englishChanged) {
        return;
    }
    ReviewLog log(ReviewLog::besideDictionary(dictionary.fileName()), LogUse::Consulting);
    try {
        log.appendEdit({recordFingerprint(before), recordFingerprint(after)});
    } catch (const FileError& failure) {
        console.print(log.notKept(failure.what()));
    }
}

void printPair(Console& console, const DictionaryFile& dictionary) {
    console.print(dictionary.turkish(), PrintEnd::NextZone);
    console.print(dictionary.english());
}

// Asks what to do with the pair in the buffer and does it. True when a change was refused
// because the record is no longer the pair shown; the buffer then holds it as it is now.
bool offerPair(Console& console, DictionaryFile& dictionary, std::int32_t record) {
    const WordRecord shown = dictionary.record();
    printPair(console, dictionary);
    console.print("<E>dit, <D>elete, <ENTER> to keep ", PrintEnd::Stay);
    const std::string action = chooseAction(console);
    console.print(action); // Enter's byte 13 moves down itself, leaving one empty line
    if (action == "D") {
        dictionary.blankRecord();
    } else if (action == "E") {
        replaceField(console, "Type in new word, or ENTER to keep ", dictionary.turkish(),
                     Language::Turkish,
                     [&](std::string_view text) { dictionary.setTurkish(text); });
        replaceField(console, "Type in its equivalent, or ENTER to keep ", dictionary.english(),
                     Language::English,
                     [&](std::string_view text) { dictionary.setEnglish(text); });
    } else {
        return false;
    }
    // The user may have looked at the pair for minutes: what another program wrote meanwhile
    // is never overwritten with what this screen showed.
    if (!dictionary.writeIfUnchanged(record, shown)) {
        return true;
    }
    if (action == "E") {
        keepHistory(console, dictionary, shown);
    }
    return false;
}

// After a refused change: the record as the file holds it now. A pair still in the lesson is
// offered again; anything else is shown until a key is pressed.
bool showRecordAsNow(Console& console, const DictionaryFile& dictionary, int lesson) {
    console.print(CHANGED_ELSEWHERE);
    if (!dictionary.atEnd() && dictionary.lessonNumber() == lesson) {
        return true;
    }
    if (dictionary.atEnd()) {
        console.print(NOW_GONE);
    } else if (dictionary.lessonNumber() == 0) {
        console.print(NOW_DELETED);
    } else {
        console.print(NOW_IN_LESSON + std::to_string(dictionary.lessonNumber()) + ":");
        printPair(console, dictionary);
    }
    console.print(GO_ON, PrintEnd::Stay);
    console.waitForKey();
    console.print("");
    return false;
}

} // namespace

void editLesson(Tutor& tutor) {
    Console& console = tutor.console;
    DictionaryFile& dictionary = tutor.dictionary;
    console.clearScreen();
    console.print("");
    console.setColour(colour::CYAN);
    console.print("Enter lesson number to be edited: ", PrintEnd::Stay);
    const int lesson = console.inputNumber();
    if (lesson < 1) {
        return;
    }
    // The walk reads ahead, and reads the file anew whenever it has waited for the user, so
    // each pair is shown as the file holds it when it comes up. A record that cannot be read
    // whole (a damaged end of file) is not offered: writing it back would fill the file with
    // the zero bytes the short read left in the buffer.
    bool waited = true;
    for (std::int32_t record = 1;; ++record) {
        if (waited) {
            dictionary.readLatest(record);
        } else {
            dictionary.readAt(record);
        }
        waited = false;
        if (dictionary.atEnd()) {
            return;
        }
        if (dictionary.lessonNumber() != lesson) {
            continue;
        }
        waited = true;
        while (offerPair(console, dictionary, record) &&
               showRecordAsNow(console, dictionary, lesson)) {
        }
    }
}
