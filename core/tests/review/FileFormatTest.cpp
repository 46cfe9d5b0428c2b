// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// docs/file-formats.md is what a reader in another language goes by: its example bytes are held
// here to the bytes the code writes and reads, so that the document and the code cannot part.
#include "dictionary/DictionaryFile.h"
#include "dictionary/RecordFields.h"
#include "review/ReviewEntry.h"

#include <array>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The bytes of the indented hex block after "<!-- example: NAME -->" in the document.
std::vector<char> documentExample(const std::string& name) {
    std::ifstream file(FILE_FORMATS_DOCUMENT);
    EXPECT_TRUE(file) << FILE_FORMATS_DOCUMENT;
    const std::string marker = "<!-- example: " + name + " -->";
    std::string line;
    while (std::getline(file, line) && line != marker) {
    }
    EXPECT_EQ(line, marker) << "no example named " << name;
    std::vector<char> bytes;
    while (std::getline(file, line)) {
        if (line.empty()) {
            if (!bytes.empty()) {
                break;
            }
            continue;
        }
        EXPECT_EQ(line.rfind("    ", 0), 0U) << "not an indented block: " << line;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            EXPECT_EQ(word.size(), 2U) << "not a byte in hex: " << word;
            bytes.push_back(static_cast<char>(std::stoul(word, nullptr, 16)));
        }
    }
    return bytes;
}

template <std::size_t N> std::vector<char> bytesOf(const std::array<char, N>& array) {
    return {array.begin(), array.end()};
}

// The example the document describes in words: its record answered Good with the Turkish shown.
constexpr ReviewEntry DOCUMENTED_ENTRY{1767268800, 0x0E6CB53C1F32F587ULL, 12,
                                       Direction::TurkishShown, Grade::Good};

TEST(FileFormat, theDocumentsDictionaryRecordIsTheOneTheFieldsWrite) {
    WordRecord record{};
    writeLessonField(record.lesson, 7);
    writeTextField(record.turkish, "EV");
    writeTextField(record.english, "HOUSE/HOME");
    std::vector<char> written(RECORD_LENGTH);
    std::memcpy(written.data(), &record, written.size());
    const std::vector<char> documented = documentExample("dictionary record");
    EXPECT_EQ(documented, written);
    ASSERT_EQ(documented.size(), std::size_t{RECORD_LENGTH});
    EXPECT_EQ(lessonValue({documented.data(), 2}), 7);
}

TEST(FileFormat, theDocumentsHeaderAndEntryAreTheOnesTheLogWritesAndReads) {
    const std::vector<char> header = documentExample("review log header");
    EXPECT_EQ(header, bytesOf(logHeader()));

    const std::vector<char> entry = documentExample("review log entry");
    EXPECT_EQ(entry, bytesOf(encodeEntry(DOCUMENTED_ENTRY)));
    ASSERT_EQ(entry.size(), ENTRY_SIZE);
    EXPECT_EQ(decodeEntry(std::span<const char, ENTRY_SIZE>(entry.data(), ENTRY_SIZE)),
              DOCUMENTED_ENTRY);
    // The fingerprint the document gives is that of its own record.
    EXPECT_EQ(recordFingerprint(documentExample("dictionary record")),
              DOCUMENTED_ENTRY.fingerprint);
}

// The document's edit is the one the editor would log for its record's English changed to
// HOME, and a reader of reviews alone takes it for no entry and no header.
TEST(FileFormat, theDocumentsEditIsTheOneTheLogWritesAndAReviewReaderSkips) {
    WordRecord home{};
    writeLessonField(home.lesson, 7);
    writeTextField(home.turkish, "EV");
    writeTextField(home.english, "HOME");
    const PairEdit edit{DOCUMENTED_ENTRY.fingerprint, recordFingerprint(home)};
    const std::vector<char> documented = documentExample("review log edit");
    EXPECT_EQ(documented, bytesOf(encodeEdit(edit)));
    ASSERT_EQ(documented.size(), ENTRY_SIZE);
    const std::span<const char, ENTRY_SIZE> slot(documented.data(), ENTRY_SIZE);
    EXPECT_EQ(decodeEdit(slot), edit);
    EXPECT_EQ(decodeEntry(slot), std::nullopt);
    EXPECT_EQ(checkHeader(slot), HeaderCheck::Damaged);
}

// The first slots the document's table tells apart: a newer version whatever its last four
// bytes, and damage for every other difference from the header.
TEST(FileFormat, aHeaderIsValidNewerOrDamagedAsTheDocumentSays) {
    struct Case {
        const char* what;
        std::size_t at;
        char value;
        HeaderCheck expected;
    };
    const Case cases[] = {
        {"as written", 16, 1, HeaderCheck::Valid},
        {"version 2", 16, 2, HeaderCheck::NewerVersion},
        {"version 0", 16, 0, HeaderCheck::Damaged},
        {"another magic", 0, 'v', HeaderCheck::Damaged},
        {"version 1 with a reserved byte set", 21, 1, HeaderCheck::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto header = logHeader();
        header[c.at] = c.value;
        EXPECT_EQ(checkHeader(header), c.expected);
        if (c.expected == HeaderCheck::NewerVersion) {
            header[21] = 1;
            EXPECT_EQ(checkHeader(header), c.expected);
        }
    }
}

} // namespace
