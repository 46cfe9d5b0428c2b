// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "console/MemoryTerminal.h"
#include "screens/MainMenu.h"
#include "screens/Tutor.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

inline const std::string DELETED_RECORD(34, ' ');

// A whole tutor in memory: an 80x25 screen with scripted keys and a dictionary file in a
// scratch directory of its own. Random draws are scripted too, so a drill is repeatable.
class TutorSession {
public:
    // No VOCARIN.DAT at all when dictionaryBytes is absent. rows: 25, or 24 for a window
    // without the soft-key line.
    explicit TutorSession(const std::optional<std::string>& dictionaryBytes = std::string(),
                          int rows = SCREEN_ROWS);
    TutorSession(const TutorSession&) = delete;
    TutorSession& operator=(const TutorSession&) = delete;

    void type(std::string_view keys) { terminal.type(keys); }
    // Keys typed once the pause after a right answer is over, at the next question: an Enter
    // typed during the pause would end it and be dropped.
    void typeAfterThePause(std::string_view keys) {
        terminal.wait(std::chrono::milliseconds(1001));
        terminal.type(keys);
    }
    // Fractions in [0, 1) for the next random draws, in the order the program makes them.
    void draw(std::initializer_list<double> fractions);
    void draw(int times, double fraction);
    // Runs the program until it waits for a key that is not scripted, so the test can look
    // at that screen; fails the test when the program ends instead.
    void runUntilKeysRunOut();
    // Runs the program until it ends and returns its exit code.
    int runToEnd();

    std::string fileBytes() const;
    bool fileExists() const;

private:
    ScratchDirectory scratch_; // made before and removed after everything that uses it

public:
    std::filesystem::path dir{scratch_.path()};
    MemoryTerminal terminal;
    Console console{terminal};
    DictionaryFile dictionary;
    Tutor tutor{console, dictionary};
    // The review log's clock: noon of a fixed day, in UTC with days from midnight.
    ReviewDay day{1'800'000'000 / 86400 * 86400 + 43200,
                  LearnerCalendar(0, [](std::int64_t) { return std::int64_t{0}; })};
    std::filesystem::path reviewLog() const { return dir / "VOCARIN.DAT.reviews"; }

private:
    std::deque<double> draws_;
};
