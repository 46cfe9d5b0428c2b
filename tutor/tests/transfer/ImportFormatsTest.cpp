// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Tables as learners bring them: from spreadsheets in different locales, from flash-card
// programs, in other encodings. Each file gives its pairs, or its reason.
#include "DictionaryTestSupport.h"
#include "transfer/Import.h"

#include <sstream>

namespace {

// Imports small tables in many shapes and encodings into a dictionary that does not exist yet, and
// checks what each leaves behind. An entry gives the input and the options for reading it, then
// the expected results: stored records, messages about lines, header names and a refusal of the
// whole input. Results left out of an entry default to empty, so they assert that nothing of that
// kind came out. One test walks through the entries in turn, removing the dictionary file before
// each.
struct FormatCase {
    const char* name;
    // Input with zero bytes is built with an explicit length, as a string made from a bare literal
    // would end at the first zero. The UTF-16 table has 12 characters of 2 bytes, 24 in all, or 26
    // with its mark. In the broken one, bytes 0 and 1 are the mark, 2 and 3 the digit 7, and the
    // surrogate without its partner starts at byte 4, the place the refusal names.
    std::string input;
    TableFormat format = TableFormat::Csv;
    InputOptions reading = {};
    // Given where the table has no lesson column, as in "ev,house,"; the pairs then go into this
    // lesson.
    std::optional<int> lesson = {};
    std::string stored = {};   // the records afterwards, the dictionary being empty before
    // Messages do not rule out stored records: a last line without a line end is reported and
    // still taken.
    std::string problems = {}; // what the import says about lines
    std::string header = {};   // the header's names joined by "|"
    // A refusal concerns the input as a whole, so the entries that expect one expect no records
    // and no line messages. The header may still be filled, as when --columns names a column that
    // is not in it.
    std::string refusal = {};
};

// The words are given as they are stored, in capitals and in code page 857 bytes. The lesson field
// is two characters wide, so a one-digit lesson gets a blank behind it: "7" becomes "7 ".
std::string pairRecord(const std::string& lesson, const std::string& turkish,
                       const std::string& english) {
    return recordBytes(lesson.size() == 1 ? lesson + " " : lesson, turkish, english);
}

// An empty delimiter leaves the import to find it in the input. Columns are listed in the order
// lesson, Turkish, English, by number counted from 1 or by header name: "2", "3", "4" pick 72, ev
// and house out of "x;72;ev;house;noun".
InputOptions readingWith(std::optional<char> delimiter, std::vector<std::string> columns = {},
                         std::string encoding = "") {
    return {delimiter, std::move(columns), std::move(encoding)};
}

// These records must stand above FILES: objects at namespace level are initialised in the order
// they are written, and FILES copies them while it is built.
const std::string EV_HOUSE = pairRecord("72", "EV", "HOUSE");
// Under code page 857 a Turkish word's i is stored as the dotted capital.
const std::string KEDI_CAT = pairRecord("72", "KED\x98", "CAT");

// Literals are split after some hex escapes because an escape takes in every hex digit that
// follows: the "a" after \xF0 would become part of it. Expected bytes differ from those of the
// input where the encoding does: ğ is F0 in windows-1254, and its capital is A6 in code page 857.
// In the flash-card export, tags and quotes around a cell are dropped and entities such as &amp;
// are decoded before the word is stored.
const std::vector<FormatCase> FILES = {
    {"plainCsv", "72,ev,house\n72,kedi,cat\n", TableFormat::Csv, {}, {}, EV_HOUSE + KEDI_CAT},
    {"semicolonsOfATurkishSpreadsheet",
     "72;ev;house\r\n72;kedi;cat\r\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE + KEDI_CAT},
    {"tabsInAFileNamedCsv",
     "72\tev\thouse\n72\tkedi\tcat\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE + KEDI_CAT},
    // Commas inside words do not outvote the semicolon found in every line.
    {"commasInWordsSemicolonsBetween",
     "72;ev, yurt;house, home\n72;kedi;cat\n",
     TableFormat::Csv,
     {},
     {},
     pairRecord("72", "EV, YURT", "HOUSE, HOME") + KEDI_CAT},
    {"delimiterChosen",
     "72;ev,yurt;house\n",
     TableFormat::Csv,
     readingWith(';'),
     {},
     pairRecord("72", "EV,YURT", "HOUSE")},
    {"headerInTurkish",
     "Ders;Türkçe;İngilizce\n72;ev;house\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE,
     "",
     "Ders|Türkçe|İngilizce"},
    {"headerInAnyLanguage",
     "Lektion,Türkisch,Englisch\n72,ev,house\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE,
     "",
     "Lektion|Türkisch|Englisch"},
    // Named, the columns may stand in any order; the others are left out.
    {"headerNamesTheColumns",
     "english,notes,turkish,lesson\nhouse,big,ev,72\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE,
     "",
     "english|notes|turkish|lesson"},
    {"emptyColumnsAtTheEnd",
     "72,ev,house,\n72,kedi,cat,,\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE + KEDI_CAT},
    {"emptyColumnAtTheEndOfTwo", "ev,house,\n", TableFormat::Csv, {}, 72, EV_HOUSE},
    {"columnsByNumber",
     "x;72;ev;house;noun\n",
     TableFormat::Csv,
     readingWith({}, {"2", "3", "4"}),
     {},
     EV_HOUSE},
    {"columnsByName",
     "a,b,c,d\n1,ev,house,72\n",
     TableFormat::Csv,
     readingWith({}, {"d", "b", "c"}),
     {},
     EV_HOUSE,
     "",
     "a|b|c|d"},
    {"flashCardExport",
     "#separator:tab\n#html:true\n#columns:Front\tBack\tTags\n#deck:Turkish\n#notetype:Basic\n"
     "#tags:imported\n<b>ev</b>\thouse &amp; home\tnoun\n\"kedi<br>\"\tcat&#39;s\tnoun\n",
     TableFormat::Tsv,
     {},
     72,
     pairRecord("72", "EV", "HOUSE & HOME") + pairRecord("72", "KED\x98", "CAT'S"),
     "",
     "Front|Back|Tags"},
    {"flashCardColumnsOfDeckAndTags",
     "#separator:semicolon\n#deck column:1\n#tags column:4\nTurkish;ev;house;noun\n",
     TableFormat::Csv,
     {},
     72,
     EV_HOUSE},
    // A number no row could reach names no column.
    {"flashCardColumnNumberTooLarge",
     "#separator:comma\n#tags column:99999999999\n72,ev,house\n",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE},
    {"utf16LittleEndian",
     std::string("\xFF\xFE"
                 "7\0"
                 "2\0"
                 ",\0"
                 "e\0"
                 "v\0"
                 ",\0"
                 "h\0"
                 "o\0"
                 "u\0"
                 "s\0"
                 "e\0"
                 "\n\0",
                 26),
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE},
    {"utf16BigEndian",
     std::string("\xFE\xFF\0"
                 "7\0"
                 "2\0"
                 ",\0"
                 "e\0"
                 "v\0"
                 ",\0"
                 "h\0"
                 "o\0"
                 "u\0"
                 "s\0"
                 "e\0"
                 "\n",
                 26),
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE},
    {"windows1254",
     "72;a\xF0"
     "a\xE7;tree\n",
     TableFormat::Csv,
     readingWith({}, {}, "windows-1254"),
     {},
     pairRecord("72",
                "A\xA6"
                "A\x80",
                "TREE")},
    {"iso88599",
     "72;\xFE"
     "eker;sugar\n",
     TableFormat::Csv,
     readingWith({}, {}, "iso-8859-9"),
     {},
     pairRecord("72",
                "\x9E"
                "EKER",
                "SUGAR")},
    {"lastLineWithoutLineEnd",
     "72,ev,house\n72,kedi,cat",
     TableFormat::Csv,
     {},
     {},
     EV_HOUSE + KEDI_CAT,
     "line 2: the input ends without a line end; the line is taken as it is (was the file still "
     "being written?)\n"},
    {"legacyTextWithoutEncoding",
     "72;a\xF0"
     "a\xE7;tree\n",
     TableFormat::Csv,
     {},
     {},
     "",
     "line 1: Turkish word is not UTF-8 (--encoding names the file's encoding, such as "
     "windows-1254)\n"},
    {"oneColumn",
     "72 ev house\n",
     TableFormat::Csv,
     {},
     {},
     "",
     "line 1: missing column (lesson, Turkish, English): no comma in the line (--delimiter "
     "chooses the one between columns)\n"},
    {"moreColumnsThanTheHeader",
     "lesson,notes,turkish,english\n72,a,ev,house,x\n",
     TableFormat::Csv,
     {},
     {},
     "",
     "line 2: more columns than the header names (a delimiter inside a word wants quotes)\n",
     "lesson|notes|turkish|english"},
    {"unknownEncoding",
     "72,ev,house\n",
     TableFormat::Csv,
     readingWith({}, {}, "klingon"),
     {},
     "",
     "",
     "",
     "no encoding is named klingon (iconv --list names those known, such as windows-1254 and "
     "iso-8859-9)"},
    {"brokenUtf16",
     std::string("\xFF\xFE"
                 "7\0"
                 "\x00\xD8"
                 "x\0",
                 8),
     TableFormat::Csv,
     {},
     {},
     "",
     "",
     "",
     "the input is not UTF-16LE text at byte 4"},
    // UTF-8 named as a legacy encoding would store other letters (Ç as Ã‡): refused, unless its
    // mark says UTF-8, which wins.
    {"utf8NamedWindows1254",
     "72,çiçek,flower\n",
     TableFormat::Csv,
     readingWith({}, {}, "windows-1254"),
     {},
     "",
     "",
     "",
     "the input is UTF-8 text, not windows-1254 (leave out --encoding, which would store other "
     "letters)"},
    {"utf8MarkWinsOverWindows1254",
     "\xEF\xBB\xBF"
     "72,ev,house\n",
     TableFormat::Csv,
     readingWith({}, {}, "windows-1254"),
     {},
     EV_HOUSE,
     "the input starts with the mark of UTF-8: read as UTF-8, not windows-1254\n"},
    // Without its mark, UTF-16 is told by its zero bytes, and the refusal names the option.
    {"utf16WithoutMark",
     std::string("7\0"
                 "2\0,\0e\0v\0,\0h\0o\0u\0s\0e\0\n\0",
                 24),
     TableFormat::Csv,
     {},
     {},
     "",
     "",
     "",
     "the input holds zero bytes, as UTF-16 without a byte order mark does: --encoding UTF-16LE "
     "(or UTF-16BE) reads it"},
    {"columnsNamingNoColumn",
     "a,b,c\n72,ev,house\n",
     TableFormat::Csv,
     readingWith({}, {"a", "b", "z"}),
     {},
     "",
     "",
     "a|b|c",
     "--columns names z, which the header does not"},
};

class ImportFormats : public DictionaryTest {};

TEST_F(ImportFormats, takeEachFileAsItComesOrSayWhyNot) {
    for (const FormatCase& c : FILES) {
        // All entries share one test, so this adds the entry's name to each failure reported in
        // the loop body.
        SCOPED_TRACE(c.name);
        // The entries share one path, and many store the same pair. A file left by the entry
        // before would keep its records, and a repeated pair would count as already present
        // instead of being added. Removing a file that is not there is no error, so the first
        // round needs no special case.
        std::filesystem::remove(path());
        DictionaryFile dictionary(path());
        std::istringstream in(c.input);
        std::ostringstream problems;
        // Fresh options for each entry keep one entry's lesson from reaching the next. Code page
        // 857 is what the expected bytes are written in, such as \x98 for the dotted capital İ.
        ImportOptions options;
        options.codePage = CodePage::Cp857;
        options.lesson = c.lesson;
        const auto summary = importPairs(in, c.format, c.reading, dictionary, options, problems);
        EXPECT_EQ(problems.str(), c.problems);
        std::string header;
        // The separator depends on text being there already, so an empty first name would leave no
        // trace; the headers in the table have no empty names.
        for (const std::string& name : summary.header) {
            header += (header.empty() ? "" : "|") + name;
        }
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(summary.refusal, c.refusal);
        // An import that stores nothing may leave no file to read, so a missing file counts as one
        // without records.
        EXPECT_EQ(std::filesystem::exists(path()) ? bytes() : "", c.stored);
    }
}

} // namespace
