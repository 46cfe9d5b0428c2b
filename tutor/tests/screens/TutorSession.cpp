// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TutorSession.h"

#include <gtest/gtest.h>
#include <stdexcept>

// Runs the main menu on scripted keys and random draws and turns the way it stops into a test
// result. Keys and draws are queued first, since a run uses them up without handing control back
// to the test. It stops by an exception out of mainMenu, and draws left over then fail the test.
TutorSession::TutorSession(const std::optional<std::string>& dictionaryBytes, int rows)
    : terminal(rows), dictionary(scratch_.dictionary().string()) {
    if (dictionaryBytes) {
        writeFile(scratch_.dictionary(), *dictionaryBytes);
    }
    terminal.setTimeOfDay(10, 0, 0, 0);
    // Read at each call, so a test may still change day after construction.
    tutor.reviewDay = [this] { return day; };
    tutor.randomFraction = [this] {
        if (draws_.empty()) {
            // A logic_error is no runtime_error, so runUntilKeysRunOut does not take a missing
            // draw for the end of the keys.
            throw std::logic_error("no more scripted random draws");
        }
        const double fraction = draws_.front();
        draws_.pop_front();
        return fraction;
    };
}

void TutorSession::draw(std::initializer_list<double> fractions) {
    draws_.insert(draws_.end(), fractions);
}

void TutorSession::draw(int times, double fraction) {
    draws_.insert(draws_.end(), static_cast<std::size_t>(times), fraction);
}

void TutorSession::runUntilKeysRunOut() {
    try {
        mainMenu(tutor);
    } catch (const ProgramEnd& end) {
        ADD_FAILURE() << "the program ended with code " << end.exitCode;
    } catch (const FileError& error) {
        ADD_FAILURE() << "file error: " << error.what() << " at " << error.place();
    } catch (const std::runtime_error& error) {
        // The end of the keys is told from other runtime errors by its text alone; the others go
        // on to the test.
        if (std::string_view(error.what()) != "no more scripted keys") {
            throw;
        }
    }
    EXPECT_TRUE(draws_.empty()) << draws_.size() << " scripted draws left unused";
}

int TutorSession::runToEnd() {
    try {
        mainMenu(tutor);
    } catch (const ProgramEnd& end) {
        EXPECT_TRUE(draws_.empty()) << draws_.size() << " scripted draws left unused";
        return end.exitCode;
    }
}

std::string TutorSession::fileBytes() const {
    return ::fileBytes(scratch_.dictionary());
}

bool TutorSession::fileExists() const {
    return std::filesystem::exists(scratch_.dictionary());
}
