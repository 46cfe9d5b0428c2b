// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Other programs change, replace, remove or lock the file while a tutor holds it open.
#include "DictionaryTestSupport.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string EV = recordBytes("1 ", "EV              ", "HOUSE           ");
const std::string KAPI = recordBytes("2 ", "KAPI            ", "DOOR            ");
const std::string GATE = recordBytes("2 ", "KAPI            ", "GATE            ");
const std::string SU = recordBytes("3 ", "SU              ", "WATER           ");
const std::string KAPU = recordBytes("2 ", "KAPU            ", "DOOR            ");
const std::string BLANK(RECORD_LENGTH, ' ');

class OutsideChange : public DictionaryTest {
public:
    using DictionaryTest::path;
    // Writes content under a new name and renames it over the dictionary, as editors do.
    void replaceFile(const std::string& content) const {
        writeBytes(content, "copy");
        ASSERT_EQ(std::rename(path("copy").c_str(), path().c_str()), 0);
    }
    void overwrite(const std::string& content) const { writeBytes(content); }
};

struct EditCase {
    const char* name;
    std::function<void(const OutsideChange&)> meanwhile; // after record 2 was shown
    bool written;
    std::string fileAfter;
    std::string bufferAfter; // the record as the editor then shows it
    bool goneAfter;
};

// Record 2 (KAPI/DOOR) is shown; something happens; the user's change (KAPU) is written only
// when record 2 is still exactly what was shown.
TEST_F(OutsideChange, aChangeLandsOnlyOnThePairThatWasShown) {
    const std::vector<EditCase> cases = {
        {"nothing happened", [](const OutsideChange&) {}, true, EV + KAPU + SU, KAPU, false},
        {"the pair was changed", [](const OutsideChange& test) { test.overwrite(EV + GATE + SU); },
         false, EV + GATE + SU, GATE, false},
        {"the pair was deleted", [](const OutsideChange& test) { test.overwrite(EV + BLANK + SU); },
         false, EV + BLANK + SU, BLANK, false},
        // Another pair now stands in the record: it is not blanked or overwritten.
        {"the records moved up", [](const OutsideChange& test) { test.overwrite(EV + SU); }, false,
         EV + SU, SU, false},
        {"the file was cut short", [](const OutsideChange& test) { test.overwrite(EV); }, false, EV,
         std::string(RECORD_LENGTH, '\0'), true},
        {"the file was emptied", [](const OutsideChange& test) { test.overwrite(""); }, false, "",
         std::string(RECORD_LENGTH, '\0'), true},
        // The copy holds the same pair, so the change goes into the copy.
        {"the file was replaced by a copy",
         [](const OutsideChange& test) { test.replaceFile(EV + KAPI + SU + EV); }, true,
         EV + KAPU + SU + EV, KAPU, false},
        {"the file was replaced by another",
         [](const OutsideChange& test) { test.replaceFile(SU + GATE); }, false, SU + GATE, GATE,
         false},
    };
    for (const EditCase& c : cases) {
        writeBytes(EV + KAPI + SU);
        DictionaryFile dictionary(path());
        dictionary.open();
        dictionary.readLatest(2);
        const WordRecord shown = dictionary.record();
        c.meanwhile(*this);
        dictionary.setTurkish("KAPU");
        EXPECT_EQ(dictionary.writeIfUnchanged(2, shown), c.written) << c.name;
        EXPECT_EQ(bytes(), c.fileAfter) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&dictionary.record()), RECORD_LENGTH),
                  c.bufferAfter)
            << c.name;
        EXPECT_EQ(dictionary.atEnd(), c.goneAfter) << c.name;
    }
}

TEST_F(OutsideChange, readLatestSeesWhatWasWrittenAfterTheWalkReadAhead) {
    writeBytes(EV + KAPI + SU);
    DictionaryFile dictionary(path());
    dictionary.open();
    dictionary.readAt(1); // the read-ahead now holds all three records
    overwrite(EV + GATE + SU);
    dictionary.readLatest(2);
    EXPECT_EQ(dictionary.english().substr(0, 4), "GATE");
    replaceFile(EV + KAPI + SU + KAPU);
    dictionary.readLatest(4);
    EXPECT_EQ(dictionary.turkish().substr(0, 4), "KAPU");
}

struct AppendCase {
    const char* name;
    std::function<void(const OutsideChange&)> meanwhile; // after the append position was found
    std::string fileAfter;
};

// A pair typed into the adding screen goes to the end of the file that has the name now.
TEST_F(OutsideChange, anAppendGoesToTheFileTheNameLeadsToNow) {
    const std::vector<AppendCase> cases = {
        {"the file was replaced by a longer copy",
         [](const OutsideChange& test) { test.replaceFile(EV + KAPI + SU); },
         EV + KAPI + SU + KAPU},
        {"the file was removed",
         [](const OutsideChange& test) { std::filesystem::remove(test.path()); }, KAPU},
    };
    for (const AppendCase& c : cases) {
        writeBytes(EV + KAPI);
        DictionaryFile dictionary(path());
        dictionary.open();
        const std::int32_t at = dictionary.findAppendRecord();
        c.meanwhile(*this);
        dictionary.setLesson(2);
        dictionary.setTurkish("KAPU");
        dictionary.setEnglish("DOOR");
        dictionary.writeAt(at);
        EXPECT_EQ(bytes(), c.fileAfter) << c.name;
    }
}

TEST_F(OutsideChange, aLockHeldElsewhereIsWaitedForThroughTheWaitWithTheFileName) {
    writeBytes(EV + KAPI);
    const int other = ::open(path().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &range), 0);

    DictionaryFile dictionary(path());
    std::vector<std::string> waits;
    dictionary.setLockWait([&](std::string_view fileName, int call) {
        waits.push_back(std::string(fileName) + " " + std::to_string(call));
        if (call == 2) {
            range.l_type = F_UNLCK;
            ::fcntl(other, F_OFD_SETLK, &range);
        }
    });
    dictionary.open();
    dictionary.readAt(2);
    EXPECT_EQ(dictionary.turkish().substr(0, 4), "KAPI");
    EXPECT_EQ(waits, (std::vector<std::string>{path() + " 0", path() + " 1", path() + " 2"}));
    ::close(other);
}

} // namespace
