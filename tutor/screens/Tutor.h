// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Console.h"
#include "dictionary/DictionaryFile.h"
#include "meanings/FreeDict.h"
#include "review/ReviewDay.h"
#include "review/ReviewSettings.h"
#include "system/Speech.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One word of a drill, copied out of its record; rightCount 0 means still to be asked.
struct DrillWord {
    std::string turkish; // 16 bytes as stored
    std::string english; // 16 bytes as stored
    std::string lesson;  // 2 bytes as stored
    int rightCount = 0;
    std::int32_t record = 0; // its record number, for the review log
};

// Everything the screens share for one program run. The totals start at 0 and are never
// reset, so every score covers every question since start-up.
struct Tutor {
    Tutor(Console& screen, DictionaryFile& file)
        : console(screen), dictionary(file),
          randomFraction([device = &screen] { return device->randomFraction(); }) {
        // Another program holding the file's lock must not freeze the tutor silently: say so,
        // and keep the break key working while the lock is tried again and again.
        dictionary.setLockWait([device = &screen](std::string_view fileName, int call) {
            if (call == 0) {
                device->print("\rAnother program is using " + std::string(fileName) +
                              ", waiting.. (Ctrl+C quits)");
            }
            device->idle(std::chrono::milliseconds(250));
        });
    }

    Console& console;
    DictionaryFile& dictionary;
    // Every draw of the drill and of R goes through here; tests put scripted draws in.
    std::function<double()> randomFraction;
    // Where the installed starter dictionaries lie, named on the title screen of an empty one.
    std::string starterDirectory;
    // The clock of the review log; tests set a day of their own.
    ReviewSettings reviewSettings;
    std::function<ReviewDay()> reviewDay = [this] {
        return systemReviewDay(reviewSettings.dayStarts);
    };

    // Where FreeDict's dictionaries are looked for (none: the Add screen offers no meanings),
    // and the dictionaries themselves, read when the Add screen first needs them.
    std::vector<std::string> freeDictDirectories;
    std::unique_ptr<const FreeDict> freeDict;

    // Says a word (UTF-8) in its language without waiting; empty when the program has no
    // speech. While speaking is on, each word asked and each answer revealed is said.
    SayWord speak;
    bool speaking = false;
    std::string lastWordShown; // as stored, said when speaking is turned on
    Language lastLanguage = Language::Turkish;

    std::string selection;          // digits, commas and dashes typed at the menu
    std::string seenLessons;        // "\7 \\12\" : each lesson field listed on the title screen
    std::vector<int> listedLessons; // the lesson numbers of the title screen, ascending

    int questionsAsked = 0;
    int rightAnswers = 0;
    int blockCount = 0; // questions finished since the last "More words? "

    std::vector<DrillWord> drillWords;
    int wordCount() const { return static_cast<int>(drillWords.size()); }
};
