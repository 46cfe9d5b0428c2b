// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An append cut short is undone whole by whoever opens the dictionary next, and told once; a
// dictionary without a journal of its own is never cut.
#include "DictionaryTestSupport.h"
#include "dictionary/AppendJournal.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Journal = DictionaryTest;

std::string pairs(int count, const char* lesson = "9 ") {
    std::string bytes;
    for (int n = 0; n < count; ++n) {
        bytes += recordBytes(lesson, "W" + std::to_string(n), "X");
    }
    return bytes;
}

// What a program killed in the middle of an append leaves: the journal, and the part of the
// records that reached the file. Made in a child that ends without finishing.
void leaveUnfinishedAppend(const std::string& dictionary, const std::string& part) {
    const pid_t child = ::fork();
    if (child == 0) {
        PosixFile file = PosixFile::open(dictionary);
        const auto lock = file.lockExclusive();
        const std::int64_t end = file.size();
        AppendJournal journal(dictionary, file, end);
        file.writeDurably(end, part);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The ways a dictionary is opened next: the tutor's (and its commands'), and the game's.
struct Opener {
    const char* name;
    std::function<std::string(const std::string& path)> open; // returns what it told
};

const Opener OPENERS[] = {
    {"the tutor",
     [](const std::string& path) {
         DictionaryFile dictionary(path);
         dictionary.open();
         std::string told = dictionary.takeNotice();
         dictionary.close();
         dictionary.open();
         EXPECT_EQ(dictionary.takeNotice(), "") << "told once";
         return told;
     }},
    {"the game",
     [](const std::string& path) {
         const std::string told = undoInterruptedImport(path).value_or("");
         EXPECT_EQ(undoInterruptedImport(path), std::nullopt) << "told once";
         return told;
     }},
};

TEST_F(Journal, anAppendCutShortIsUndoneWholeByWhicheverProgramOpensTheDictionaryNext) {
    const std::string before = recordBytes("1 ", "EV", "HOUSE") + recordBytes("1 ", "SU", "WATER");
    struct Case {
        const char* name;
        std::string part; // of the appended records that reached the file
    };
    const Case cases[] = {
        {"1024 whole records of 3000", pairs(1024)},
        {"4096 whole records", pairs(4096)},
        {"a torn record", pairs(3).substr(0, 80)},
        {"nothing yet: the journal alone", ""},
    };
    const std::string told =
        "an import into " + path() + " was interrupted; nothing of it was kept: run it again";
    for (const Opener& opener : OPENERS) {
        for (const Case& c : cases) {
            writeBytes(before);
            leaveUnfinishedAppend(path(), c.part);
            ASSERT_EQ(bytes(), before + c.part);
            EXPECT_EQ(opener.open(path()), c.part.empty() ? "" : told)
                << opener.name << ", " << c.name;
            EXPECT_EQ(bytes(), before) << opener.name << ", " << c.name;
            EXPECT_FALSE(std::filesystem::exists(journalBeside(path())))
                << opener.name << ", " << c.name;
        }
    }
}

// Only a whole journal of this very file cuts it, and only what lies past where it says. A tutor
// that had the dictionary open when the import was cut short undoes it before its own append.
TEST_F(Journal, aTutorOpenBeforeTheImportUndoesItBeforeItsOwnAppend) {
    const std::string before = recordBytes("1 ", "EV", "HOUSE");
    writeBytes(before);
    DictionaryFile tutor(path());
    tutor.open();
    leaveUnfinishedAppend(path(), pairs(1024));
    tutor.setLesson(2);
    tutor.setTurkish("SON");
    tutor.setEnglish("LAST");
    tutor.writeAt(tutor.findAppendRecord());
    EXPECT_EQ(bytes(), before + recordBytes("2 ", "SON", "LAST"));
    EXPECT_EQ(tutor.takeNotice(), "an import into " + path() +
                                      " was interrupted; nothing of it was kept: run it again");
    EXPECT_FALSE(std::filesystem::exists(journalBeside(path())));
}

TEST_F(Journal, aDictionaryWithoutAJournalOfItsOwnIsNeverCut) {
    const std::string before = recordBytes("1 ", "EV", "HOUSE");
    const std::string later = before + pairs(5);
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> leave;
    };
    const Case cases[] = {
        {"no journal, records appended by the tutor", [&](const std::string&) {}},
        {"a damaged journal",
         [&](const std::string& path) {
             leaveUnfinishedAppend(path, "");
             std::string journal = fileBytes(journalBeside(path));
             journal[20] ^= 1;
             writeFile(journalBeside(path), journal);
         }},
        {"a journal of the dictionary it replaced",
         [&](const std::string& path) {
             writeFile(path + ".old", before);
             leaveUnfinishedAppend(path + ".old", "");
             std::filesystem::rename(journalBeside(path + ".old"), journalBeside(path));
         }},
        {"a link where the journal would be",
         [&](const std::string& path) {
             std::filesystem::create_symlink("/dev/null", journalBeside(path));
         }},
    };
    for (const Opener& opener : OPENERS) {
        for (const Case& c : cases) {
            std::filesystem::remove(journalBeside(path()));
            writeBytes(before);
            c.leave(path());
            writeBytes(later); // the records a tutor added meanwhile
            EXPECT_EQ(opener.open(path()), "") << opener.name << ", " << c.name;
            EXPECT_EQ(bytes(), later) << opener.name << ", " << c.name;
        }
    }
}

// The import's one step: every record in, and no journal left.
TEST_F(Journal, aFinishedAppendLeavesNoJournal) {
    writeBytes(recordBytes("1 ", "EV", "HOUSE"));
    DictionaryFile dictionary(path());
    dictionary.open();
    std::vector<WordRecord> records(3000);
    for (WordRecord& record : records) {
        std::string bytes = recordBytes("9 ", "W", "X");
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(&record));
    }
    EXPECT_EQ(dictionary.appendUnseen(
                  1, [&](std::span<const char>) { return std::span<const WordRecord>(records); }),
              3001);
    EXPECT_EQ(bytes().size(), 3001u * RECORD_LENGTH);
    EXPECT_FALSE(std::filesystem::exists(journalBeside(path())));
    EXPECT_EQ(dictionary.takeNotice(), "");
}

} // namespace
