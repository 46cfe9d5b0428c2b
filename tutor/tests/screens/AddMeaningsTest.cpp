// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The meanings the Add screen offers from FreeDict dictionaries of the test's own.
#include "DictdFixture.h"
#include "ScreenAssert.h"
#include "TutorSession.h"

#include <gtest/gtest.h>

namespace {

// Plays whole key sequences through the Add screen and checks the meanings it offers, what the F6
// key puts into the English field and what reaches the word file. Two small dictionaries are
// written into the fixture session's directory before each test. Tests that try several cases
// start a fresh session for each and point it at those same dictionaries, so no case sees the
// words or keys of another.
class AddMeanings : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path dictd = session.dir / "dictd";
        std::filesystem::create_directory(dictd);
        writeDictd(dictd, "freedict-tur-eng",
                   {{"elma", "elma /ˈelma/\napple\n"},
                    {"ev", "ev /ˈev/\n1. house, home\n2. a dwelling place for people\n3. abode\n"
                           "4. household\n"}});
        // Here apple repeats what the first dictionary already says of elma. The key cases below
        // count on it being offered once, so that the list is APPLE, POME.
        writeDictd(dictd, "freedict-eng-tur",
                   {{"pome", "pome /pˈəʊm/\nelma\n"}, {"apple", "apple /ˈapəl/\nelma\n"}});
        session.tutor.freeDictDirectories = {dictd.string()};
    }

    TutorSession session{std::string()};
};

// Up to three meanings that fit the English field, the key that takes them named on the row.
TEST_F(AddMeanings, showsTheMeaningsOfTheTurkishWordBelowTheEnglishPrompt) {
    // The keys run out at the English prompt, so the screen is caught while the offer stands.
    // HOUSEHOLD would fit the field but is the fourth such meaning, so it is left out.
    session.type("a7\rev\r");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(Lesson number:7

Enter word in Turkish, or blank return to save and exit.
? ev
Enter the corresponding English word for EV
?

F6 takes the next meaning: HOUSE, HOME, ABODE
















1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    // The cursor waits in the English field on row 6, not after the offer on row 8.
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(6, 3));
    EXPECT_EQ(session.terminal.foregroundAt(8, 1), 3);
}

struct TakeCase {
    const char* name;
    std::vector<std::string> keys; // "F6" presses the key, other text is typed
    // The English word expected in the file, in capitals even where it was typed small.
    std::string stored;
};

TEST_F(AddMeanings, theKeyTakesEachMeaningInTurnIntoTheFieldWhereItCanBeEdited) {
    // F6 goes by what the field holds: "fruit" is no meaning of elma, so APPLE comes first, while
    // a typed "apple" counts as the first meaning and leads on to POME. After POME it wraps round.
    // The added "s" shows that typing goes on at the end of the taken word.
    const TakeCase cases[] = {
        {"the first", {"F6", "\r"}, "APPLE"},
        {"the next", {"F6", "F6", "\r"}, "POME"},
        {"after the last the first again", {"F6", "F6", "F6", "\r"}, "APPLE"},
        {"edited after", {"F6", "s\r"}, "APPLES"},
        {"in place of the typed text", {"fruit", "F6", "\r"}, "APPLE"},
        {"a meaning typed: the next", {"apple", "F6", "\r"}, "POME"},
        {"none taken", {"fruit\r"}, "FRUIT"},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TutorSession adding{std::string()};
        adding.tutor.freeDictDirectories = session.tutor.freeDictDirectories;
        adding.type("a7\relma\r");
        for (const std::string& key : c.keys) {
            if (key == "F6") {
                adding.terminal.press(SpecialKey::F6);
            } else {
                adding.type(key);
            }
        }
        // A blank Turkish word saves and leaves the screen, which has to happen before the file is
        // compared.
        adding.type("\r");
        adding.runUntilKeysRunOut();
        EXPECT_EQ(adding.fileBytes(), record("7", "ELMA", c.stored));
    }
}

// Without a meaning, or without the dictionaries, the screen is the one it always was, and the
// key does nothing.
TEST_F(AddMeanings, aWordWithoutMeaningsLeavesTheScreenAsItWas) {
    const std::string plain = R"(Lesson number:7

Enter word in Turkish, or blank return to save and exit.
? kitap
Enter the corresponding English word for KITAP
? book


















1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)";
    // Both rounds must give the same screen: first with dictionaries that lack kitap, then with a
    // directory that does not exist.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        TutorSession adding{std::string()};
        if (installed) {
            adding.tutor.freeDictDirectories = session.tutor.freeDictDirectories;
        } else {
            adding.tutor.freeDictDirectories = {(session.dir / "none").string()};
        }
        adding.type("a7\rkitap\r");
        // Pressed while the field is still empty, so anything it put there would show beside
        // "book".
        adding.terminal.press(SpecialKey::F6);
        adding.type("book");
        adding.runUntilKeysRunOut();
        EXPECT_SCREEN(adding.terminal, plain);
    }
}

} // namespace
