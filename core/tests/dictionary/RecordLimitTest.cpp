// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictionaryTestSupport.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The screens count records in 16 bits, so record numbers above 32767 must never come about.
class RecordLimit : public DictionaryTest {
protected:
    void makeFile(std::int64_t records, int extraBytes = 0) {
        writeBytes("");
        std::filesystem::resize_file(
            path(), static_cast<std::uintmax_t>(records * RECORD_LENGTH + extraBytes));
    }
};

TEST_F(RecordLimit, aFileOfMoreThan32767RecordsIsRefusedAtOpening) {
    makeFile(32768);
    DictionaryFile dictionary(path());
    EXPECT_EQ(failureOf([&] { dictionary.open(); }), "Dictionary has more than 32767 records");
    EXPECT_FALSE(dictionary.isOpen());
}

TEST_F(RecordLimit, aFullDictionaryIsReadButRefusesAppending) {
    makeFile(32767, 10); // a partial record after the last whole one changes nothing
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.readAt(32767);
    EXPECT_FALSE(dictionary.atEnd());
    dictionary.readNext();
    EXPECT_TRUE(dictionary.atEnd());
    EXPECT_EQ(failureOf([&] { dictionary.findAppendRecord(); }), "Dictionary full (32767 records)");
    EXPECT_EQ(failureOf([&] { dictionary.writeAt(32768); }), "Dictionary full (32767 records)");
    dictionary.writeAt(32767); // an existing record may still be changed
}

TEST_F(RecordLimit, anAppendStopsAtRecord32767) {
    makeFile(32766);
    DictionaryFile dictionary(path());
    dictionary.open();
    const auto append = dictionary.findAppendRecord();
    ASSERT_EQ(append, 32767);
    dictionary.setLesson(1);
    dictionary.writeAt(append);
    EXPECT_EQ(failureOf([&] { dictionary.writeAt(append + 1); }),
              "Dictionary full (32767 records)");
    EXPECT_EQ(std::filesystem::file_size(path()), 32767U * RECORD_LENGTH);
}

// A batch goes after the last whole record, over a partial one a crash may have left, and only
// whole: one that would pass record 32767 writes none of its records.
TEST_F(RecordLimit, aBatchOfAppendsLandsWholeOrNotAtAll) {
    const std::vector<WordRecord> batch(3, WordRecord{{'7', ' '}, {'S', 'U'}, {'W', 'A'}});
    for (const auto& [before, fits] : {std::pair{100, true}, {32764, true}, {32765, false}}) {
        const int records = before; // a lambda may not capture a structured binding in C++20
        SCOPED_TRACE(records);
        makeFile(records, 10);
        DictionaryFile dictionary(path());
        dictionary.open();
        const std::string failure = failureOf([&] {
            dictionary.appendUnseen(
                records, [&](std::span<const char>) { return std::span<const WordRecord>(batch); });
        });
        EXPECT_EQ(failure, fits ? "" : "Dictionary full (32767 records)");
        const auto size = std::filesystem::file_size(path());
        if (fits) {
            EXPECT_EQ(size, static_cast<std::uintmax_t>(records + 3) * RECORD_LENGTH);
            dictionary.readAt(records + 3);
            EXPECT_EQ(dictionary.lessonNumber(), 7);
            EXPECT_EQ(dictionary.turkish().substr(0, 2), "SU");
        } else {
            EXPECT_EQ(size, static_cast<std::uintmax_t>(records) * RECORD_LENGTH + 10U);
        }
    }
}

} // namespace
