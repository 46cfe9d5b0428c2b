// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/Export.h"

#include "DictionaryTestSupport.h"
#include "text/Text.h"
#include "transfer/Import.h"
#include "transfer/TableGlyphs.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

class Export : public ManyWritesTest { // the round trips append hundreds of records
protected:
    std::string exported(const ExportOptions& options) {
        DictionaryFile dictionary(path());
        std::ostringstream out;
        exportPairs(dictionary, options, out);
        return out.str();
    }
};

// A deleted record is left out, padding is cut, national letters come out in UTF-8, and a CSV
// cell is quoted only when it holds a comma, a quote or a line break. Words are judged eight
// bytes at a time, so the last record has its national letter and its comma in the second half.
TEST_F(Export, writesTheStoredPairsInFileOrderInBothFormats) {
    writeBytes(recordBytes("2 ", "EV", "HOUSE/HOME") + std::string(34, ' ') +
               recordBytes("1 ", "\x99\x80\x9A", "SAY \"HI\", SIR") + recordBytes("12", " A", "") +
               recordBytes("9 ", "ABCDEFGHIJKLMNO\x80", "ABCDEFGH,IJ  K"));
    EXPECT_EQ(exported({CodePage::Cp437, TableFormat::Csv, {}}),
              "lesson,turkish,english\r\n"
              "2,EV,HOUSE/HOME\r\n"
              "1,ÖÇÜ,\"SAY \"\"HI\"\", SIR\"\r\n"
              "12, A,\r\n"
              "9,ABCDEFGHIJKLMNOÇ,\"ABCDEFGH,IJ  K\"\r\n");
    EXPECT_EQ(exported({CodePage::Cp437, TableFormat::Tsv, {}}),
              "lesson\tturkish\tenglish\n"
              "2\tEV\tHOUSE/HOME\n"
              "1\tÖÇÜ\tSAY \"HI\", SIR\n"
              "12\t A\t\n"
              "9\tABCDEFGHIJKLMNOÇ\tABCDEFGH,IJ  K\n");
}

TEST_F(Export, takesTheRecordsADrillOfTheSelectionTakes) {
    std::string file;
    // Fields another program wrote as "07" and " 7" are lesson 7 too, but a drill of 7 takes
    // only the tutor's own "7 ", and a drill of 07 only "07"; an export takes the same.
    for (const char* lesson : {"1 ", "2 ", "3 ", "4 ", "5 ", "12", "7 ", "07", " 7"}) {
        file += recordBytes(lesson, "W", "W");
    }
    writeBytes(file);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1,3-4", "1 3 4"}, {"5-3", "3 4 5"},          {"12", "12"}, {"007", ""}, // typed form kept
        {"-2", "1 2"},      {"20-", "1 2 3 4 5 12 7"}, {"7", "7"},   {"07", "7"}, {"6-8", "7"},
    };
    for (const auto& [selection, lessons] : cases) {
        std::istringstream lines(exported({CodePage::Cp437, TableFormat::Tsv, selection}));
        std::string line;
        std::string found;
        std::getline(lines, line); // header
        while (std::getline(lines, line)) {
            found += (found.empty() ? "" : " ") + line.substr(0, line.find('\t'));
        }
        EXPECT_EQ(found, lessons) << selection;
    }
}

struct RoundTrip {
    CodePage page;
    TableFormat format;
};

class ExportThenImport : public Export, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ExportThenImport, givesTheStarterDictionaryBackByteForByte) {
    std::filesystem::copy_file(STARTER_DICTIONARY, path("starter.dat"));
    DictionaryFile starter(path("starter.dat"));
    std::stringstream table;
    exportPairs(starter, {GetParam().page, GetParam().format, {}}, table);

    DictionaryFile empty(path());
    std::ostringstream problems;
    const auto summary =
        importPairs(table, GetParam().format, empty, {GetParam().page, {}, false}, problems);
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(summary.added, 295);
    EXPECT_EQ(bytes(), bytes("starter.dat"));
}

// Control bytes are written as their glyphs, never raw, and read back as the same bytes.
TEST_P(ExportThenImport, carriesControlBytesAsTheirGlyphs) {
    const std::string awkward = recordBytes("3 ", "A\tB\nC\rD", "\x1b[31M,\"\x7f") +
                                recordBytes("4 ", "\x01\x02\x1f", "E\x07");
    writeBytes(awkward, "awkward.dat");
    DictionaryFile source(path("awkward.dat"));
    std::stringstream table;
    exportPairs(source, {GetParam().page, GetParam().format, {}}, table);
    // Three lines, whose only control bytes are the format's own delimiters and line ends.
    const bool csv = GetParam().format == TableFormat::Csv;
    std::istringstream lines(table.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        if (csv) {
            ASSERT_TRUE(line.ends_with('\r')) << line;
            line.pop_back();
        }
        const auto tabs = std::count(line.begin(), line.end(), '\t');
        EXPECT_EQ(tabs, csv ? 0 : 2) << line;
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            return c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        })) << line;
    }
    EXPECT_EQ(count, 3);

    DictionaryFile empty(path());
    std::ostringstream problems;
    importPairs(table, GetParam().format, empty, {GetParam().page, {}, false}, problems);
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(bytes(), awkward);
}

// Every byte, 0 and those without a glyph of their own among them (857 leaves a few unset and
// shows two of 437's low glyphs again high up), national letters in both the two- and
// three-byte forms of UTF-8, at the start, inside and at the end of a word. Small letters are
// stored as their capitals, as the adding screen and the import store them.
TEST_P(ExportThenImport, carriesEveryByteOfTheCodePage) {
    std::string stored;
    std::set<std::string> words; // a small letter is stored as its capital: each once
    // The import takes words that answers take as one (I and İ, say) as one pair: each more
    // of them goes into lessons of its own.
    std::map<std::string, int> asCompared;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string word =
            upperCase(std::string(1, static_cast<char>(byte)), GetParam().page, Language::English);
        if (!words.insert(word).second) {
            continue;
        }
        const int more = asCompared[matchingForm(word, GetParam().page)]++;
        const std::string first = std::to_string(90 - 2 * more);
        const std::string second = std::to_string(89 - 2 * more);
        stored += recordBytes(first, "A" + word + "B", word == " " ? "Z" : word + "Z");
        if (word != " ") {
            stored += recordBytes(second, word, "C" + word);
        }
    }
    writeBytes(stored, "every.dat");
    DictionaryFile source(path("every.dat"));
    std::stringstream table;
    exportPairs(source, {GetParam().page, GetParam().format, {}}, table);

    DictionaryFile empty(path());
    std::ostringstream problems;
    const auto summary =
        importPairs(table, GetParam().format, empty, {GetParam().page, {}, false}, problems);
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(summary.added, static_cast<int>(stored.size() / RECORD_LENGTH));
    EXPECT_EQ(bytes(), stored);
}

// The characters of the bytes that have no glyph of their own, as the manual lists them.
TEST(TableCharacters, standForTheBytesWithoutAGlyphOfTheirOwn) {
    EXPECT_EQ(tableCharacterOf(CodePage::Cp437, 0), U'\u2400');
    EXPECT_EQ(tableCharacterOf(CodePage::Cp857, 0), U'\u2400');
    for (const unsigned char byte : std::initializer_list<unsigned char>{0x14, 0x15, 0xE7, 0xF2}) {
        EXPECT_EQ(tableCharacterOf(CodePage::Cp857, byte), 0xE000 + byte);
        EXPECT_EQ(storedByteOf(CodePage::Cp857, 0xE000 + byte), byte);
        EXPECT_EQ(storedByteOf(CodePage::Cp437, 0xE000 + byte), std::nullopt);
    }
    EXPECT_EQ(tableCharacterOf(CodePage::Cp437, 0x14), U'¶');
    EXPECT_EQ(storedByteOf(CodePage::Cp857, U'¶'), 0xF4);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportThenImport,
                         ::testing::Values(RoundTrip{CodePage::Cp437, TableFormat::Csv},
                                           RoundTrip{CodePage::Cp437, TableFormat::Tsv},
                                           RoundTrip{CodePage::Cp857, TableFormat::Csv},
                                           RoundTrip{CodePage::Cp857, TableFormat::Tsv}),
                         [](const auto& test) {
                             return std::string(test.param.page == CodePage::Cp857 ? "cp857"
                                                                                   : "cp437") +
                                    (test.param.format == TableFormat::Csv ? "Csv" : "Tsv");
                         });

} // namespace
