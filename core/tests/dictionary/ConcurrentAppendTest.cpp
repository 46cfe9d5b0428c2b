// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcesses.h"
#include "DictionaryTestSupport.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int PAIRS_PER_TUTOR = 2000;
constexpr int PAIRS_PER_VISIT = 100; // each visit to the adding screen opens the file anew

// One tutor adding words the way the adding screen does: find the end once, then write the
// pairs at increasing record numbers.
void addWords(const std::string& path, char tutor) {
    DictionaryFile dictionary(path);
    for (int pair = 0; pair < PAIRS_PER_TUTOR;) {
        dictionary.open();
        dictionary.setLesson(tutor == 'A' ? 1 : 2);
        auto append = dictionary.findAppendRecord();
        for (int i = 0; i < PAIRS_PER_VISIT; ++i, ++pair) {
            dictionary.setTurkish(std::string(1, tutor) + std::to_string(pair));
            dictionary.setEnglish("WORD" + std::to_string(pair));
            dictionary.writeAt(append++);
        }
        dictionary.close();
    }
}

using ConcurrentAppend = ManyWritesTest;

TEST_F(ConcurrentAppend, twoTutorsAddingAtOnceKeepEveryRecordWhole) {
    EXPECT_TRUE(runAtOnceInChildren(
        {[this] { addWords(path(), 'A'); }, [this] { addWords(path(), 'B'); }}));

    ASSERT_EQ(std::filesystem::file_size(path()), 2U * PAIRS_PER_TUTOR * RECORD_LENGTH);
    std::map<char, int> nextPair = {{'A', 0}, {'B', 0}};
    DictionaryFile dictionary(path());
    dictionary.open();
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        const char tutor = dictionary.turkish()[0];
        ASSERT_TRUE(tutor == 'A' || tutor == 'B') << dictionary.turkish();
        const int pair = nextPair[tutor]++; // each tutor's pairs stand in the order written
        const std::string expected =
            recordBytes(tutor == 'A' ? "1 " : "2 ", tutor + std::to_string(pair),
                        "WORD" + std::to_string(pair));
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(&dictionary.record()), RECORD_LENGTH),
                  expected);
    }
    EXPECT_EQ(nextPair['A'], PAIRS_PER_TUTOR);
    EXPECT_EQ(nextPair['B'], PAIRS_PER_TUTOR);
}

// A checked append is shown, under its lock, the records other programs appended after the
// count its caller knew, and every record when the file was replaced by a shorter one.
TEST_F(ConcurrentAppend, aCheckedAppendIsShownWhatWasAppendedSinceItsCount) {
    const std::string first = recordBytes("1 ", "EV", "HOUSE");
    const std::string meanwhile = recordBytes("2 ", "SU", "WATER");
    const std::string mine = recordBytes("3 ", "KEDI", "CAT");
    WordRecord record{};
    std::memcpy(&record, mine.data(), RECORD_LENGTH);
    const struct {
        const char* name;
        std::string before;
        std::int32_t known;
        std::string shown;
    } cases[] = {
        {"appendedSince", first + meanwhile, 1, meanwhile},
        {"nothingSince", first, 1, ""},
        {"replacedByAShorterFile", first, 2, first},
    };
    for (const auto& c : cases) {
        writeBytes(c.before);
        DictionaryFile dictionary(path());
        dictionary.open();
        std::string shown;
        const auto after = dictionary.appendUnseen(c.known, [&](std::span<const char> unseen) {
            shown.assign(unseen.data(), unseen.size());
            return std::span<const WordRecord>(&record, 1);
        });
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(after, static_cast<std::int32_t>(c.before.size() / RECORD_LENGTH) + 1) << c.name;
        EXPECT_EQ(bytes(), c.before + mine) << c.name;
    }
}

} // namespace
