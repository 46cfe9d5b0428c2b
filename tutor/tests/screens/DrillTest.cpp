// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Drill.h"

#include "ScreenAssert.h"
#include "TutorSession.h"
#include "screens/DrillRules.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Tones = std::vector<std::pair<int, int>>;

const std::string LESSON_SEVEN = record("7", "KOPEK", "DOG/HOUND") + record("7", "EV", "HOUSE") +
                                 record("7", "ABCDEFGHIJKLMNO", "FIFTEEN") + record("9", "X", "Y") +
                                 DELETED_RECORD;

const Tones CORRECT = {{2500, 40}, {40, 40}, {2500, 40}, {40, 40}};
const Tones TRY_AGAIN = {{40, 40}};
const Tones REVEALED = {{80, 40}, {60, 40}, {40, 40}};

Tones joined(std::initializer_list<Tones> parts) {
    Tones all;
    for (const Tones& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Each question draws its direction (below 0.5: the Turkish word is shown), then words until
// one not yet answered right comes up (fraction times the number of words loaded).
void scriptFirstBlock(TutorSession& session) {
    session.type("7\r");
    session.draw({0.0, 0.0}); // KOPEK shown
    session.type("hound\r");  // right after the slash
    session.draw({0.5, 0.4}); // HOUSE shown
    session.type("ew\r");     // wrong: try again
    session.type("ev\r");
    session.draw({0.0, 0.0, 0.5, 0.9}); // two answered words drawn, then the 15-letter one
    session.typeAfterThePause("\r");    // empty: revealed at once
}

void scriptRestOfFirstBlock(TutorSession& session) {
    session.type(" ");
    session.draw({0.9, 0.9}); // FIFTEEN shown
    session.type("abcdefghijklmno\r");
    // Every word is answered now: all 100 draws fail and the last one drawn is asked.
    session.draw({0.0});
    session.draw(100, 0.5); // EV shown
    session.type("x\ry\rz\r ");
    session.draw({0.0});
    session.draw(100, 0.0); // KOPEK shown; no pause after the sixth question
    session.type("dog\r");
}

TEST(Drill, triesAgainAfterAWrongAnswer) {
    TutorSession session(LESSON_SEVEN);
    session.type("7\rhound\r");
    session.draw({0.0, 0.0, 0.5, 0.4});
    session.type("ew\r");
    session.runUntilKeysRunOut();

    EXPECT_SCREEN(session.terminal, R"(
What does this word mean in Turkish?  ( from lesson 7  )








                        HOUSE













Try again!
1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.foregroundAt(24, 1), 31);
    EXPECT_EQ(session.terminal.foregroundAt(10, 25), 5);
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(12, 25));
    EXPECT_EQ(session.terminal.tones(), joined({CORRECT, TRY_AGAIN}));
    EXPECT_EQ(session.tutor.questionsAsked, 2);
    EXPECT_EQ(session.tutor.rightAnswers, 1);
}

// A learner types the word as they would write it, small Turkish letters included.
TEST(Drill, acceptsAnAnswerTypedInSmallNationalLetters) {
    TutorSession session(record("1", "\x80OCUK", "CHILD")); // ÇOCUK
    session.type("1\r");
    session.draw({0.9, 0.0});       // CHILD shown
    session.type("\xC3\xA7ocuk\r"); // çocuk
    session.draw({0.0});
    session.draw(100, 0.0);
    session.runUntilKeysRunOut();

    EXPECT_EQ(session.tutor.rightAnswers, 1);
    EXPECT_EQ(session.terminal.tones(), joined({CORRECT}));
}

TEST(Drill, revealsTheWordAfterAnEmptyAnswer) {
    TutorSession session(LESSON_SEVEN);
    scriptFirstBlock(session);
    session.runUntilKeysRunOut();

    EXPECT_SCREEN(session.terminal, R"(
What does this word mean in English?  ( from lesson 7  )








                        ABCDEFGHIJKLMNO
                          is
                        FIFTEEN











The word was:
1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_FOREGROUNDS(session.terminal, R"(
99999999999999999999999999999999999999999999999999999999








999999999999999999999999555555555555555
9999999999999999999999999966
9999999999999999999999997777777











6666666666666
90000009900000099000000990000009900000099999999999999999999999999999999999)");
    EXPECT_EQ(session.terminal.tones(), joined({CORRECT, TRY_AGAIN, CORRECT, REVEALED}));
    EXPECT_EQ(session.tutor.questionsAsked, 3);
    EXPECT_EQ(session.tutor.rightAnswers, 2);
}

TEST(Drill, asksForMoreAfterSixQuestionsAndScoresWithAGrade) {
    TutorSession session(LESSON_SEVEN);
    scriptFirstBlock(session);
    scriptRestOfFirstBlock(session);
    session.type("qn");
    session.runUntilKeysRunOut();

    // The seven line feeds and the score lines scroll the last question up by seven rows.
    EXPECT_SCREEN(session.terminal, R"(


                        KOPEK

                        DOG/HOUND







More words?



Correct!



Your score after  6  questions is:

 67.00% correct        (D)

1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.foregroundAt(21, 1), 2);
    EXPECT_EQ(session.terminal.foregroundAt(23, 2), 12);
    EXPECT_EQ(session.tutor.questionsAsked, 6);
    EXPECT_EQ(session.tutor.rightAnswers, 4);
    EXPECT_EQ(session.tutor.blockCount, 0);
    EXPECT_EQ(session.terminal.tones(), joined({CORRECT, TRY_AGAIN, CORRECT, REVEALED, CORRECT,
                                                TRY_AGAIN, TRY_AGAIN, REVEALED, CORRECT}));
    // One-second pauses after the right answers but the sixth; then the score's two seconds.
    EXPECT_EQ(session.terminal.pauses(), (std::vector<int>{1000, 1000, 1000, 2000}));
}

// A key pressed while the score pauses ends the pause, but the grade is shown and stays
// until a key comes after it.
TEST(Drill, keepsTheScoreShownAfterAKeyEndedItsPause) {
    TutorSession session(LESSON_SEVEN);
    scriptFirstBlock(session);
    scriptRestOfFirstBlock(session);
    session.type("nx");
    session.runUntilKeysRunOut();

    EXPECT_EQ(session.terminal.rowText(21).substr(0, 34), "Your score after  6  questions is:");
    EXPECT_EQ(session.terminal.rowText(23).substr(0, 26), " 67.00% correct        (D)");
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(24, 1)); // the block cursor waits below
    EXPECT_EQ(session.terminal.cursorShape(), CursorShape::Block);
    EXPECT_EQ(session.terminal.pauses(), (std::vector<int>{1000, 1000, 1000, 2000}));
}

// An Enter pressed twice, or typed while "Correct!" stands, ends the pause and answers nothing:
// the next question is asked. Other keys typed ahead still begin its answer.
TEST(Drill, anEnterTypedBeforeTheQuestionStandsIsNoAnswer) {
    struct Case {
        const char* name;
        const char* ahead;
        const char* answerRow; // row 12 from column 25 while the next question waits
    };
    const Case cases[] = {
        {"Enter alone", "\r", ""},
        {"Enter twice", "\r\r", ""},
        {"a letter", "e", "e"},
        {"Enter, then a letter", "\re", "e"},
    };
    for (const Case& c : cases) {
        TutorSession session(LESSON_SEVEN);
        session.type("7\r");
        session.draw({0.0, 0.0}); // KOPEK shown
        session.type("hound\r");
        session.type(c.ahead);
        session.draw({0.0, 0.4}); // EV shown
        session.runUntilKeysRunOut();
        EXPECT_EQ(session.terminal.rowText(10).substr(24, 2), "EV") << c.name;
        const std::string row = session.terminal.rowText(12).substr(24, 20);
        EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), c.answerRow) << c.name;
        EXPECT_EQ(session.tutor.questionsAsked, 2) << c.name;
    }
}

TEST(Drill, aSecondDrillContinuesTheScoreOfTheFirst) {
    TutorSession session(LESSON_SEVEN);
    scriptFirstBlock(session);
    scriptRestOfFirstBlock(session);
    // Scripted keys come at once: the first ends the score's pause and is dropped, the second
    // ends the score.
    session.type("n  ");
    session.type("7\r");
    for (int question = 0; question < 6; ++question) {
        session.draw({0.0, 0.0});
        session.type("\r "); // revealed, and a key to go on
    }
    session.type("n");
    session.runUntilKeysRunOut();

    EXPECT_EQ(session.terminal.rowText(21).substr(0, 35), "Your score after  12  questions is:");
    EXPECT_EQ(session.terminal.rowText(23).substr(0, 26), " 33.00% correct        (F)");
}

// A wrong answer longer than the answer's place runs on past its end and into the next row;
// all of it goes before the next try, and before the right word is shown.
TEST(AnswerPlace, aLongWrongAnswerLeavesNothingBesideTheNextTryOrTheRevealedWord) {
    const std::string wrong = std::string(70, 'q') + "\r"; // to column 80, then 14 in row 13
    const std::string house = std::string(24, ' ') + "HOUSE";
    const struct {
        const char* screen;
        const char* start; // keys that bring up EV, the English word wanted
        bool draws;
        std::string revealed; // row 12 at the end, what was typed cut to the row
    } cases[] = {
        {"drill", "1\r", true, house + std::string(51, ' ')},
        {"review", "v", false,
         house + std::string(15, ' ') + "(you typed " + std::string(21, 'q') + "...)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        for (int tries : {1, MAX_ATTEMPTS}) {
            TutorSession session(record("1", "EV", "HOUSE"));
            session.type(c.start);
            if (c.draws) {
                session.draw({0.0, 0.0});
            }
            for (int i = 0; i < tries; ++i) {
                session.type(wrong);
            }
            session.runUntilKeysRunOut();
            const bool revealed = tries == MAX_ATTEMPTS;
            EXPECT_EQ(session.terminal.rowText(24).substr(0, 13),
                      revealed ? "The word was:" : "Try again!   ");
            EXPECT_EQ(session.terminal.rowText(12), revealed ? c.revealed : std::string(80, ' '));
            EXPECT_EQ(session.terminal.rowText(13), std::string(80, ' '));
        }
    }
}

TEST(Drill, loadsAtMostFiveHundredWordsAndReturnsAtOnceWhenNoneMatch) {
    std::string many;
    for (int i = 0; i < 510; ++i) {
        many += record("4", "W" + std::to_string(i), "E");
    }
    TutorSession session(many);
    session.dictionary.open();
    loadDrillWords(session.tutor, ",4,");
    ASSERT_EQ(session.tutor.wordCount(), 500);
    EXPECT_EQ(session.tutor.drillWords.back().turkish, "W499            ");
    EXPECT_EQ(session.terminal.rowText(24).substr(0, 38), "Loading lesson #4                     ");

    runDrill(session.tutor, ",5,");
    EXPECT_EQ(session.tutor.wordCount(), 0);
    EXPECT_EQ(session.tutor.questionsAsked, 0);
}

} // namespace
