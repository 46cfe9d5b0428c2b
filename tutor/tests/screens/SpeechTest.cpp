// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The words the tutor says while speaking is on: each asked, each revealed, and F8.
#include "TutorSession.h"
#include "screens/SpokenWords.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Said = std::vector<std::pair<std::string, Language>>;

const std::string LESSON_SEVEN = record("7", "KOPEK", "DOG/HOUND") + record("7", "EV", "HOUSE");

class Speech : public ::testing::Test {
protected:
    void SetUp() override {
        session.tutor.speak = [this](const std::string& text, Language language) {
            said.emplace_back(text, language);
        };
    }

    TutorSession session{LESSON_SEVEN};
    Said said;
};

// Each question draws its direction (below 0.5: the Turkish word is shown), then its word.
TEST_F(Speech, saysTheWordAskedInItsLanguageAndTheAnswerRevealed) {
    session.tutor.speaking = true;
    session.type("7\r");
    session.draw({0.0, 0.0}); // KOPEK shown
    session.type("dog\r");
    session.draw({0.5, 0.9});        // HOUSE shown
    session.typeAfterThePause("\r"); // revealed at once
    session.runUntilKeysRunOut();
    EXPECT_EQ(said, (Said{{"kopek", Language::Turkish},
                          {"house", Language::English},
                          {"ev", Language::Turkish}}));
}

// The keys are scripted ahead: F8 is read while the answer is typed, and types nothing.
TEST_F(Speech, saysNothingWhileOffAndF8TurnsItOnWithTheWordShownThenOff) {
    session.type("7\r");
    session.draw({0.0, 0.0}); // KOPEK shown, in silence
    session.terminal.press(SpecialKey::F8);
    session.type("hound\r");
    session.draw({0.5, 0.9}); // HOUSE shown
    session.terminal.press(SpecialKey::F8);
    session.type("ev\r");
    session.draw({0.0});
    session.draw(100, 0.0); // both answered: the last draw, KOPEK, is asked in silence
    session.runUntilKeysRunOut();
    EXPECT_EQ(said, (Said{{"kopek", Language::Turkish}, {"house", Language::English}}));
    EXPECT_EQ(session.tutor.rightAnswers, 2);
}

TEST_F(Speech, saysTheReviewsWordAndARevealedAnswer) {
    session.tutor.speaking = true;
    session.tutor.reviewDay = [this] { return session.day; };
    session.type("v\r"); // a new card, its answer revealed
    session.runUntilKeysRunOut();
    ASSERT_EQ(said.size(), 2U);
    EXPECT_NE(said[0].second, said[1].second);
    EXPECT_TRUE(said[0].first == "kopek" || said[0].first == "dog, hound" ||
                said[0].first == "ev" || said[0].first == "house")
        << said[0].first;
}

} // namespace
