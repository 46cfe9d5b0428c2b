// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewScreens.h"
#include "ScreenAssert.h"
#include "TutorSession.h"
#include "review/CardDeck.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const std::string LESSON_THREE = record("3", "A", "X") + record("5", "Q", "R") +
                                 record("3", "B", "Y") + record("3", "C", "Z") +
                                 record("3", "D", "W") + record("3", "F", "V");

// Keys other than E, D and Enter are ignored, extended keys included: F10 arrives as 0 and
// the scan code of D, which must not delete anything.
void editFirstThree(TutorSession& session) {
    session.type("e3\rx1");
    session.terminal.press(SpecialKey::F10);
    session.terminal.press(SpecialKey::F1);
    session.type("e");
    session.type("kedi\r\r"); // a new Turkish word, the English kept
    session.type("d");
}

TEST(EditLesson, listsThePairsOfOneLessonAndEditsDeletesOrKeepsEach) {
    TutorSession session(LESSON_THREE);
    editFirstThree(session);
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(

Enter lesson number to be edited: ? 3
A                           X
<E>dit, <D>elete, <ENTER> to keep E
Type in new word, or ENTER to keep A
? kedi
Type in its equivalent, or ENTER to keep X
?
B                           Y
<E>dit, <D>elete, <ENTER> to keep D
C                           Z
<E>dit, <D>elete, <ENTER> to keep












1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(12, 35));

    TutorSession whole(LESSON_THREE);
    editFirstThree(whole);
    whole.type("\r");              // C kept
    whole.type("e\"  ev  \"\r\r"); // quotes keep the spaces, which are then taken off
    whole.type("e\r\r");           // two empty answers leave the pair as it was
    whole.runUntilKeysRunOut();
    EXPECT_EQ(whole.fileBytes(), record("3", "KEDI", "X") + record("5", "Q", "R") + DELETED_RECORD +
                                     record("3", "C", "Z") + record("3", "EV", "W") +
                                     record("3", "F", "V"));
    EXPECT_TRUE(whole.terminal.rowText(1).starts_with("                   Lingomar"));
}

// A typo mended in one word keeps the card's reviews; both words changed make another pair.
TEST(EditLesson, mendingOneWordKeepsThePairsReviewsAndChangingBothStartsAnew) {
    TutorSession session(LESSON_THREE);
    {
        ReviewLog log(session.reviewLog().string());
        const std::vector<ReviewEntry> reviews{
            {session.day.now, fingerprintOf(record("3", "A", "X")), 1, Direction::TurkishShown,
             Grade::Good},
            {session.day.now, fingerprintOf(record("3", "B", "Y")), 3, Direction::TurkishShown,
             Grade::Good}};
        log.append(reviews);
    }
    session.type("e3\re\rXX\r");  // A/X becomes A/XX
    session.type("ekedi\rcat\r"); // B/Y becomes KEDI/CAT
    session.type("\r\r\r");
    session.runUntilKeysRunOut();
    ASSERT_EQ(session.fileBytes().substr(0, 3 * RECORD_LENGTH),
              record("3", "A", "XX") + record("5", "Q", "R") + record("3", "KEDI", "CAT"));

    ReviewLog log(session.reviewLog().string());
    log.load();
    ASSERT_EQ(log.edits().size(), 1u);
    const std::string bytes = session.fileBytes();
    CardDeck deck(
        std::span(reinterpret_cast<const WordRecord*>(bytes.data()), bytes.size() / RECORD_LENGTH),
        CodePage::Cp437, session.day.calendar);
    deck.followEdits(log.edits());
    deck.replay(log.entries(), session.day.now);
    EXPECT_EQ(deck.state(0).reviews, 1);
    EXPECT_EQ(deck.state(4).reviews, 0);
}

TEST(EditLesson, leavesAnEmptyLineAfterEnter) {
    TutorSession session(LESSON_THREE);
    session.type("e3\r\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(4),
              std::string("<E>dit, <D>elete, <ENTER> to keep").append(47, ' '));
    EXPECT_EQ(session.terminal.rowText(5), std::string(80, ' '));
    EXPECT_TRUE(session.terminal.rowText(6).starts_with("B                           Y"));
}

TEST(EditLesson, returnsWithoutAPairForNoLessonOrAnEmptyOne) {
    for (const char* answer : {"0\r", "\r", "4\r", "150\r"}) {
        TutorSession session(LESSON_THREE);
        session.type(std::string("e") + answer);
        session.runUntilKeysRunOut();
        EXPECT_EQ(session.fileBytes(), LESSON_THREE) << "lesson " << answer;
        EXPECT_TRUE(session.terminal.rowText(1).starts_with("                   Lingomar"))
            << "lesson " << answer;
    }
}

// Another program reads the file under a shared lock, which keeps the editor's write waiting:
// it says so where the list stands, and the break key still ends the tutor.
TEST(EditLesson, saysAnotherProgramHoldsTheFileWhileItsWriteWaits) {
    TutorSession session(LESSON_THREE);
    const int reader = ::open((session.dir / "VOCARIN.DAT").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &range), 0);
    session.type("e3\rd\x03");
    EXPECT_EQ(session.runToEnd(), BREAK_EXIT_CODE);
    ::close(reader);
    EXPECT_TRUE(session.terminal.rowText(4).starts_with("<E>dit, <D>elete, <ENTER> to keep D "));
    EXPECT_EQ(session.terminal.rowText(5), std::string(80, ' '));
    // The notice names the file as the tutor was given it, however many rows that takes.
    std::string notice = session.terminal.rowText(6) + session.terminal.rowText(7);
    notice.erase(notice.find_last_not_of(' ') + 1);
    EXPECT_EQ(notice, "Another program is using " + (session.dir / "VOCARIN.DAT").string() +
                          ", waiting.. (Ctrl+C quits)");
    EXPECT_EQ(session.fileBytes(), LESSON_THREE);
}

} // namespace
