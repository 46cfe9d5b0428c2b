// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictd reader on databases of the test's own: every kind of body, and damage.
#include "DictdFixture.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "meanings/DamagedDictionary.h"
#include "meanings/DictBody.h"
#include "meanings/DictdDatabase.h"
#include "meanings/EntryMeanings.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const std::vector<FixtureEntry> ENTRIES = {
    {"ağaç", "ağaç /aːˈatʃ/\n1. tree\n2. wood, timber\n"},
    {"elma", "elma /ˈelma/\napple\n"},
    {"ışık", "ışık /ɯˈʃɯk/\n1. light\n2. lamp; lantern\n"},
    {"su", "su /ˈsu/\nwater\n"},
};

// chunkLength is 0 for the bodies that have no chunks.
struct BodyCase {
    const char* name;
    FixtureBody body;
    std::size_t chunkLength;
};

// The test framework builds a new fixture for each test, so files left by one test are not seen by
// another.
class DictdReader : public ::testing::Test {
protected:
    std::string index() const { return (scratch_.path() / "tur-eng.index").string(); }
    // Dictzip and gzip bodies share one name, so the path does not tell the reader which of the
    // two it gets.
    std::string body(FixtureBody kind) const {
        return (scratch_.path() / (kind == FixtureBody::Plain ? "tur-eng.dict" : "tur-eng.dict.dz"))
            .string();
    }

    ScratchDirectory scratch_;
};

// Chunks of 5 bytes put every entry across several of them; 64 puts some in one.
TEST_F(DictdReader, readsEveryEntryFromEachKindOfBody) {
    const BodyCase cases[] = {
        {"plain", FixtureBody::Plain, 0},
        {"dictzip of tiny chunks", FixtureBody::Dictzip, 5},
        {"dictzip", FixtureBody::Dictzip, 64},
        {"gzip without a chunk list", FixtureBody::Gzip, 0},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeDictd(scratch_.path(), "tur-eng", ENTRIES, c.body, c.chunkLength);
        const std::vector<DictdEntry> entries = readDictd(index(), body(c.body));
        // Stops the test on a wrong count, as the loop below indexes both lists with the same n.
        ASSERT_EQ(entries.size(), ENTRIES.size());
        for (std::size_t n = 0; n < entries.size(); ++n) {
            EXPECT_EQ(entries[n].headword, ENTRIES[n].headword);
            EXPECT_EQ(entries[n].text, ENTRIES[n].text);
        }
        // The next case then cannot pass by reading the body this one left.
        fs::remove(body(c.body));
    }
}

// Read out of order, each part comes from the chunks that hold it.
TEST_F(DictdReader, readsAnyPartOfADictzipBodyInAnyOrder) {
    writeDictd(scratch_.path(), "tur-eng", ENTRIES, FixtureBody::Dictzip, 7);
    writeDictd(scratch_.path(), "plain", ENTRIES, FixtureBody::Plain);
    const std::string text = fileBytes(scratch_.path() / "plain.dict");
    DictBody dictzip(body(FixtureBody::Dictzip));
    ASSERT_EQ(dictzip.size(), text.size());
    // With chunks of 7 bytes, {0, 7} is exactly the first chunk, {6, 2} takes the last byte of it
    // and the first of the second, and {60, 20} runs from the ninth chunk to the twelfth. {13, 0}
    // asks for nothing and must give an empty string.
    const std::pair<std::size_t, std::size_t> parts[] = {
        {60, 20}, {0, 7}, {6, 2}, {text.size() - 3, 3}, {13, 0}, {0, text.size()}};
    for (const auto& [offset, length] : parts) {
        EXPECT_EQ(dictzip.read(offset, length), text.substr(offset, length)) << offset;
    }
    // Two bytes are left at that offset, so a read of three ends one byte past the text and must
    // throw, not return a short string.
    EXPECT_THROW(dictzip.read(text.size() - 2, 3), DamagedDictionary);
}

struct DamageCase {
    const char* name;
    // Run on a whole dictzip database that has just been written.
    std::function<void(const fs::path& directory)> damage;
    const char* file; // the one the message names first
    const char* fault;
};

// Changes the first match only, so patterns start with a newline where a word must begin its line.
// If from is not found, replace throws std::out_of_range and the test fails, so a case cannot go
// on with an undamaged file.
void replaceInFile(const fs::path& path, const std::string& from, const std::string& to) {
    std::string bytes = fileBytes(path);
    bytes.replace(bytes.find(from), from.size(), to);
    writeFile(path, bytes);
}

TEST_F(DictdReader, namesTheDamagedFileAndTheFault) {
    const DamageCase cases[] = {
        {"a line without tabs",
         [](const fs::path& d) { replaceInFile(d / "tur-eng.index", "elma\t", "elma "); },
         "tur-eng.index", "line 3 is no entry"},
        {"a number that is not base 64",
         [](const fs::path& d) { replaceInFile(d / "tur-eng.index", "\nsu\t", "\nsu\t!"); },
         "tur-eng.index", "line 5 is no entry"},
        {"an empty line",
         [](const fs::path& d) { replaceInFile(d / "tur-eng.index", "\nsu", "\n\nsu"); },
         "tur-eng.index", "line 5 is no entry"},
        {"an offset past the end of the text",
         [](const fs::path& d) { replaceInFile(d / "tur-eng.index", "\nsu\t", "\nsu\tBAAA"); },
         "tur-eng.index", "line 5 points past the end of"},
        {"a body that is not gzip",
         [](const fs::path& d) { writeFile(d / "tur-eng.dict.dz", "elma /ˈelma/\napple\n"); },
         "tur-eng.dict.dz", "is not gzip"},
        {"a chunk that does not inflate",
         [](const fs::path& d) {
             std::string bytes = fileBytes(d / "tur-eng.dict.dz");
             // The length of the gzip extra field, low byte first, stands in bytes 10 and 11. The
             // field starts at byte 12, so the compressed data starts at 12 + extra as long as the
             // header holds no file name or comment.
             const std::size_t extra = static_cast<unsigned char>(bytes[10]) +
                                       256U * static_cast<unsigned char>(bytes[11]);
             bytes[12 + extra] = '\xFF'; // a block of the reserved type, in the chunk of ağaç
             writeFile(d / "tur-eng.dict.dz", bytes);
         },
         "tur-eng.dict.dz", "chunk 1 does not inflate"},
        {"a body cut short",
         [](const fs::path& d) {
             const std::string bytes = fileBytes(d / "tur-eng.dict.dz");
             writeFile(d / "tur-eng.dict.dz", bytes.substr(0, bytes.size() / 2));
         },
         "tur-eng.dict.dz", "damaged dictzip chunk list"},
        {"a gzip body whose trailer claims a size it does not hold",
         [](const fs::path& d) {
             writeDictd(d, "tur-eng", ENTRIES, FixtureBody::Gzip);
             std::string bytes = fileBytes(d / "tur-eng.dict.dz");
             // The last four bytes of a gzip file give the inflated size, low byte first: these
             // claim 2147483647 bytes.
             bytes.replace(bytes.size() - 4, 4, "\xFF\xFF\xFF\x7F");
             writeFile(d / "tur-eng.dict.dz", bytes);
         },
         "tur-eng.dict.dz", "does not inflate"},
        // a few bytes of a compressed body could stand for gigabytes
        {"an entry longer than any dictionary",
         [](const fs::path& d) {
             std::string index = fileBytes(d / "tur-eng.index");
             // The length is the last field of a line, and the last line is that of su. Six
             // slashes are six base 64 digits of 63, which makes 64^6 - 1 = 68719476735 bytes.
             index.replace(index.rfind('\t') + 1, std::string::npos, "//////\n");
             writeFile(d / "tur-eng.index", index);
         },
         "tur-eng.index", "line 5 passes the most text a dictionary holds"},
        {"no body", [](const fs::path& d) { fs::remove(d / "tur-eng.dict.dz"); }, "tur-eng.dict.dz",
         "No such file"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from whole files, so no damage carries over from the case before.
        writeDictd(scratch_.path(), "tur-eng", ENTRIES, FixtureBody::Dictzip, 64);
        c.damage(scratch_.path());
        try {
            readDictd(index(), body(FixtureBody::Dictzip));
            // Reached only when nothing was thrown; an exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << "read as whole";
        } catch (const DamagedDictionary& damage) {
            const std::string message = damage.what();
            // Position 0 means the message begins with the full path of the file to blame, even
            // where the fault text goes on to mention another.
            EXPECT_EQ(message.find((scratch_.path() / c.file).string() + ": "), 0U) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

struct MeaningsCase {
    const char* text;
    // Compared in order, so the meanings must come out as they stand in the text.
    std::vector<std::string> meanings;
};

// Commas and semicolons part the meanings, and runs of spaces shrink to one. The line with the
// headword and its pronunciation gives none, so an entry with nothing after it has an empty list.
// In "1. bir, -de, -ne: twice a year" the colon ends the sense, the two affixes drop out and bir
// is left; the bir of the second sense is then a repeat, and only "herhangi bir" is added.
TEST(EntryMeanings, takesTheMeaningsOfEverySenseWithoutLabelsOrPhrases) {
    const MeaningsCase cases[] = {
        {"elma /ˈelma/\napple\n", {"apple"}},
        {"acı /adʒˈɯ/\n1. acerbic, bitter\n2. ache, pain\n3. sadness; sorrow\n",
         {"acerbic", "bitter", "ache", "pain", "sadness", "sorrow"}},
        // labels in parentheses go, and the phrases after the first full stop
        {"apple /ˈapəl/\n1. elma. apple blossom elma baharı.\n2. (bot.)  elma  ağacı\n",
         {"elma", "elma ağacı"}},
        {"red /ɹˈɛd/\n1. (der, dest)  kırmızı, kızıl\n2. (gen.) (bh) anarşist\n",
         {"kırmızı", "kızıl", "anarşist"}},
        // a colon starts an example too; affixes and repeats are no meanings
        {"a /ˈeɪ/\n1. bir, -de, -ne: twice a year\n2. bir, herhangi bir\n",
         {"bir", "herhangi bir"}},
        // a full stop inside a label or a word is no end
        {"a /ˈeɪ/\n4. (A.B.D.) en yüksek not.\n", {"en yüksek not"}},
        {"us /ˈjuːˈɛs/\nU.S.A, Amerika\n", {"U.S.A", "Amerika"}},
        {"nothing /ˈnʌθɪŋ/\n", {}},
        {"", {}},
    };
    for (const MeaningsCase& c : cases) {
        EXPECT_EQ(entryMeanings(c.text), c.meanings) << c.text;
    }
}

} // namespace
