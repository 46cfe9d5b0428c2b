// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictionaryTestSupport.h"
#include "dictionary/RecordFields.h"

#include <string>
#include <vector>

namespace {

// number is what the user chose; stored is the exact two-byte field, trailing blank included.
struct LessonCase {
    int number;
    std::string stored;
};

TEST(LessonField, isStoredAsLeftJustifiedDigitsCutToTwo) {
    // The cut keeps the leading digits, so 150 becomes "15" and 32767 becomes "32"; a lesson above
    // 99 therefore does not survive being stored.
    const std::vector<LessonCase> cases = {
        {7, "7 "}, {12, "12"}, {150, "15"}, {1, "1 "}, {99, "99"}, {32767, "32"},
    };
    // No path is given and nothing is opened: the setters and getters work on the record buffer
    // alone.
    DictionaryFile dictionary;
    for (const auto& c : cases) {
        dictionary.setLesson(c.number);
        EXPECT_EQ(dictionary.lessonText(), c.stored) << c.number;
    }
}

struct ValueCase {
    std::string field;
    int value;
    const char* why;
};

TEST(LessonField, valueIsReadFromTheLeftPassingOverBlanks) {
    // 0 stands for several things at once: a blanked record, the zero bytes past the end, and a
    // field that does not start with a number.
    const std::vector<ValueCase> cases = {
        {"7 ", 7, "one digit"},
        {"12", 12, "two digits"},
        {" 7", 7, "a leading blank is passed over"},
        {"  ", 0, "a deleted record"},
        {std::string(2, '\0'), 0, "the zero bytes of a read past the end"},
        {"7x", 7, "the first other byte ends the number"},
        {"x7", 0, "no leading digit"},
        {"-5", 0, "no sign is read"},
    };
    for (const auto& c : cases) {
        // lessonValue is called directly so that it can be given raw bytes such as "x7".
        EXPECT_EQ(lessonValue(c.field), c.value) << c.why;
    }
}

struct TextCase {
    std::string typed;
    std::string stored;
};

TEST(WordFields, areLeftJustifiedBlankPaddedAndCutTo16Bytes) {
    // The length counts bytes: the seven of the fourth case get nine blanks. A hex escape runs on
    // for as long as hex digits follow, so a letter from A to F straight after \x99 or \x80 would
    // change the byte.
    const std::vector<TextCase> cases = {
        {"KITAP", "KITAP           "},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"", std::string(16, ' ')},
        {"G\x99Z \x80OK", "G\x99Z \x80OK         "}, // bytes above 0x7F are kept as typed
        {"BIG/LARGE", "BIG/LARGE       "},
    };
    DictionaryFile dictionary;
    // The same buffer serves all cases, so a shorter word must also wipe out the longer one before
    // it: the empty word follows a full field and has to leave 16 blanks.
    for (const auto& c : cases) {
        dictionary.setTurkish(c.typed);
        dictionary.setEnglish(c.typed);
        EXPECT_EQ(dictionary.turkish(), c.stored);
        EXPECT_EQ(dictionary.english(), c.stored);
    }
}

TEST(WordFields, blankRecordIs34Spaces) {
    DictionaryFile dictionary;
    // The fields are filled first, so that the blanks can only come from blankRecord.
    dictionary.setLesson(3);
    dictionary.setTurkish("EV");
    dictionary.blankRecord();
    const auto& record = dictionary.record();
    // The record is compared as raw memory, 2 + 16 + 16 bytes, which also shows that no padding
    // lies between the fields.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record), RECORD_LENGTH),
              std::string(34, ' '));
}

using FileLayout = DictionaryTest;

TEST_F(FileLayout, recordsAreStoredBackToBackWithNoTerminators) {
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.setLesson(7);
    dictionary.setTurkish("KITAP");
    dictionary.setEnglish("BOOK");
    dictionary.writeAt(dictionary.findAppendRecord());
    dictionary.setLesson(12); // the word fields stay in the buffer between writes
    // Record 2 starts at byte 34, exactly where the file ends, so this write lengthens it by one
    // record.
    dictionary.writeAt(2);
    dictionary.close();
    EXPECT_EQ(bytes(), recordBytes("7 ", "KITAP", "BOOK") + recordBytes("12", "KITAP", "BOOK"));
}

TEST_F(FileLayout, missingFileIsCreatedEmptyAndTheFirstReadComesBackShort) {
    DictionaryFile dictionary(path());
    dictionary.open();
    EXPECT_TRUE(std::filesystem::exists(path()));
    EXPECT_EQ(std::filesystem::file_size(path()), 0U);
    // Opening does not look for the end, even in an empty file; only a read that comes back short
    // sets atEnd. A loop over the records therefore reads first and tests afterwards.
    EXPECT_FALSE(dictionary.atEnd());
    dictionary.readNext();
    EXPECT_TRUE(dictionary.atEnd());
    EXPECT_EQ(dictionary.lessonNumber(), 0);
    // Zero bytes, not blanks, tell a read past the end from a deleted record.
    EXPECT_EQ(dictionary.turkish(), std::string(16, '\0'));

    EXPECT_EQ(dictionary.findAppendRecord(), 1);
    dictionary.setLesson(1);
    dictionary.setTurkish("EV");
    dictionary.setEnglish("HOUSE");
    dictionary.writeAt(1);
    // The short read had set atEnd; a successful write clears it.
    EXPECT_FALSE(dictionary.atEnd());
    dictionary.close();
    EXPECT_EQ(bytes(), recordBytes("1 ", "EV", "HOUSE"));
}

// Two whole records and 32 bytes of a third: the partial one is read zero-filled and is
// overwritten from its start by the next word added.
TEST_F(FileLayout, partialLastRecordIsReadZeroFilledAndOverwrittenByTheNextAppend) {
    const std::string partial = recordBytes("3 ", "SU", "WATER").substr(0, 32);
    writeBytes(recordBytes("1 ", "EV", "HOUSE") + recordBytes("2 ", "OKUL", "SCHOOL") + partial);
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.readAt(3);
    // atEnd is set although 32 bytes were read: any read shorter than a whole record counts as the
    // end.
    EXPECT_TRUE(dictionary.atEnd());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&dictionary.record()), RECORD_LENGTH),
              partial + std::string(2, '\0'));

    // The file has 100 bytes, of which only two whole records count, so the next place is record
    // 3, at byte 68.
    const auto append = dictionary.findAppendRecord();
    EXPECT_EQ(append, 3);
    dictionary.setLesson(4);
    dictionary.setTurkish("KEDI");
    dictionary.setEnglish("CAT");
    dictionary.writeAt(append);
    dictionary.close();
    // The new record covers the 32 leftover bytes and adds two, giving 3 * 34 = 102.
    EXPECT_EQ(std::filesystem::file_size(path()), 102U);
    EXPECT_EQ(bytes().substr(68), recordBytes("4 ", "KEDI", "CAT"));
}

TEST_F(FileLayout, deletedRecordKeepsItsPlaceAndIsNotReused) {
    writeBytes(recordBytes("1 ", "EV", "HOUSE") + recordBytes("1 ", "SU", "WATER") +
               recordBytes("2 ", "OKUL", "SCHOOL"));
    DictionaryFile dictionary(path());
    dictionary.open();
    // blankRecord changes only the buffer; the pair in the file is gone once writeAt has stored
    // the blanks over it.
    dictionary.blankRecord();
    dictionary.writeAt(2);
    dictionary.readAt(2);
    EXPECT_EQ(dictionary.lessonText(), "  ");
    EXPECT_EQ(dictionary.lessonNumber(), 0);
    EXPECT_EQ(dictionary.turkish(), std::string(16, ' '));
    EXPECT_EQ(std::filesystem::file_size(path()), 3U * RECORD_LENGTH);

    // The blanked record still counts, so the next place is 4 and not the gap at 2. Record numbers
    // of later pairs thus stay the same after a deletion.
    EXPECT_EQ(dictionary.findAppendRecord(), 4);
    dictionary.setLesson(2);
    dictionary.setTurkish("KALEM");
    dictionary.setEnglish("PEN");
    dictionary.writeAt(4);
    dictionary.close();
    EXPECT_EQ(bytes(), recordBytes("1 ", "EV", "HOUSE") + std::string(34, ' ') +
                           recordBytes("2 ", "OKUL", "SCHOOL") + recordBytes("2 ", "KALEM", "PEN"));
}

TEST_F(FileLayout, readPastTheEndGivesZeroBytesAndTheNextFullReadClearsTheEnd) {
    writeBytes(recordBytes("5 ", "EV", "HOUSE") + recordBytes("5 ", "SU", "WATER"));
    DictionaryFile dictionary(path());
    dictionary.open();
    // Record 10 would start at byte 306 of a 68-byte file. Reading there is no error; it yields
    // zeros and sets atEnd.
    dictionary.readAt(10);
    EXPECT_TRUE(dictionary.atEnd());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&dictionary.record()), RECORD_LENGTH),
              std::string(34, '\0'));
    EXPECT_EQ(dictionary.lessonNumber(), 0);
    dictionary.readAt(2);
    EXPECT_FALSE(dictionary.atEnd());
    EXPECT_EQ(dictionary.english(), "WATER           ");
}

// The adding screen may set the lesson before or after finding the end.
TEST_F(FileLayout, findAppendRecordKeepsTheBufferAndPositionsAtTheEnd) {
    writeBytes(recordBytes("5 ", "EV", "HOUSE"));
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.setLesson(9);
    EXPECT_EQ(dictionary.findAppendRecord(), 2);
    // The lesson set before the search is still there, so the walk to the end must not leave what
    // it reads in the buffer.
    EXPECT_EQ(dictionary.lessonText(), "9 ");
    EXPECT_TRUE(dictionary.atEnd());
    dictionary.readNext(); // the walk that found the end stood at record 2
    EXPECT_TRUE(dictionary.atEnd());
    // Unlike the search, an ordinary read does replace the buffer: the lesson 9 gives way to zero
    // bytes.
    EXPECT_EQ(dictionary.lessonNumber(), 0);
}

TEST_F(FileLayout, reopeningStartsAgainBeforeRecordOneAndKeepsTheBuffer) {
    writeBytes(recordBytes("5 ", "EV", "HOUSE") + recordBytes("6 ", "SU", "WATER"));
    DictionaryFile dictionary(path());
    dictionary.open();
    // Reading record 5 of two leaves atEnd set and the position beyond the file, the state that
    // reopening has to reset.
    dictionary.readAt(5);
    dictionary.setTurkish("KEPT");
    // open is called on a dictionary that is still open, with no close before it.
    dictionary.open();
    EXPECT_FALSE(dictionary.atEnd());
    EXPECT_EQ(dictionary.turkish(), "KEPT            ");
    dictionary.readNext();
    // Lesson 5 belongs to record 1, so the walk has started afresh, and this read replaces the
    // kept buffer.
    EXPECT_EQ(dictionary.lessonNumber(), 5);
}

} // namespace
