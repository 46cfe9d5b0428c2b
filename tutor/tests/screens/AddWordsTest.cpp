// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenAssert.h"
#include "TutorSession.h"

#include <gtest/gtest.h>

namespace {

// Keys are typed into a tutor session that runs until they are used up, and then the screen or the
// dictionary file is compared. Where a test needs both a prompt halfway and the finished file, it
// runs two sessions, the second with the keys that complete the entry. The cases go from the
// lesson prompt through saved, cut and refused entries to a dictionary with one free record or
// none.
TEST(AddWords, wipesTheSearchMessageAndAsksForTheLesson) {
    TutorSession session(record("1", "A", "X"));
    session.type("a");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(


Enter lesson number to be entered: ?





















1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    // The whole row of 80 columns has to be blank, so no remainder of the search message is left.
    EXPECT_EQ(session.terminal.rowText(2), std::string(80, ' '));
    EXPECT_EQ(session.terminal.cursor(), std::make_pair(3, 38));
}

TEST(AddWords, writesTheFirstPairOfAnEmptyDictionaryAsRecordOne) {
    TutorSession session(std::nullopt);
    session.type("a7\rkitap\r");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(
Lesson number:7

Enter word in Turkish, or blank return to save and exit.
? kitap
Enter the corresponding English word for KITAP
?


















1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");
    // Row 4, column 3 is the first letter of the typed word, behind the question mark and a blank.
    EXPECT_EQ(session.terminal.foregroundAt(4, 3), 3);

    TutorSession whole(std::nullopt);
    // The last return is the blank Turkish word that ends the adding and leads back to the title
    // screen.
    whole.type("a7\rkitap\rbook\r\r");
    whole.runUntilKeysRunOut();
    EXPECT_EQ(whole.fileBytes(), record("7", "KITAP", "BOOK"));
    EXPECT_TRUE(whole.terminal.rowText(9).starts_with("7             "))
        << "the title screen lists the new lesson";
}

// New pairs go after the last record; deleted records are never filled again.
TEST(AddWords, appendsAfterDeletedRecordsAndCutsLongWords) {
    const std::string before = record("1", "A", "X") + DELETED_RECORD + record("2", "B", "Y");
    TutorSession session(before);
    // Of the typed 150 only 15 is taken as the lesson. The prompt still shows all 19 letters of
    // the word, which is cut to 16 in the file.
    session.type("a150\rcok uzun bir kelime\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(1).substr(0, 17), "Lesson number:15 ");
    EXPECT_EQ(session.terminal.rowText(5).substr(0, 60),
              "Enter the corresponding English word for COK UZUN BIR KELIME");

    TutorSession whole(before);
    // The return after the long word leaves its English side blank, and the pair is saved all the
    // same. The next word is typed in UTF-8, two bytes for each umlaut, and stored with one byte
    // for each.
    whole.type("a150\rcok uzun bir kelime\r\r\xC3\x96z\xC3\x9C\rsun\r\r");
    whole.runUntilKeysRunOut();
    EXPECT_EQ(whole.fileBytes(),
              before + record("15", "COK UZUN BIR KEL", "") + record("15", "\x99Z\x9A", "SUN"));
}

TEST(AddWords, writesNothingForALessonNumberBelowOne) {
    // A blank answer counts as a number below one too, and all three answers lead back to the
    // title screen.
    for (const char* answer : {"0\r", "-3\r", "\r"}) {
        const std::string before = record("1", "A", "X");
        TutorSession session(before);
        session.type(std::string("a") + answer);
        session.runUntilKeysRunOut();
        EXPECT_EQ(session.fileBytes(), before) << "lesson " << answer;
        EXPECT_TRUE(session.terminal.rowText(1).starts_with("                   Lingomar"))
            << "lesson " << answer;
    }
}

// A dictionary of 32767 records (the most the screens can count), the first one a pair of
// lesson 1 and the others empty.
std::string fullDictionary(int records = MAX_RECORDS) {
    std::string bytes = record("1", "EV", "HOUSE");
    // The added records are all zero bytes, and they count towards the limit just as real pairs
    // do.
    bytes.resize(static_cast<std::size_t>(records) * RECORD_LENGTH, '\0');
    return bytes;
}

TEST(AddWords, saysAFullDictionaryIsFullBeforeAnyPromptAndEditingGoesOn) {
    TutorSession session(fullDictionary());
    session.type("a");
    session.runUntilKeysRunOut();
    EXPECT_SCREEN(session.terminal, R"(


The dictionary is full (32767 pairs).
Hit any key to return to the title screen.




















1Ö      2Ü      3Å      4Ç      5$      6       7       8       9       10)");

    TutorSession edited(fullDictionary());
    // The blank answers the message that the dictionary is full. Then e, 1 and return bring up the
    // first pair, and d deletes it.
    edited.type("a e1\rd");
    edited.runUntilKeysRunOut();
    EXPECT_TRUE(edited.terminal.rowText(1).starts_with("                   Lingomar"));
    std::string expected = fullDictionary();
    expected.replace(0, RECORD_LENGTH, DELETED_RECORD);
    EXPECT_EQ(edited.fileBytes(), expected);
}

TEST(AddWords, saysTheDictionaryIsFullOnceTheLastFreeRecordIsTaken) {
    TutorSession session(fullDictionary(MAX_RECORDS - 1));
    // The new pair becomes record 32767. The message then takes the place of the next Turkish
    // prompt, so no blank return is needed to save.
    session.type("a5\rson\rlast\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(1).substr(0, 37), "The dictionary is full (32767 pairs).");
    EXPECT_EQ(session.fileBytes(), fullDictionary(MAX_RECORDS - 1) + record("5", "SON", "LAST"));
}

} // namespace
