// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/Import.h"

#include "DictionaryTestSupport.h"
#include "text/Text.h"
#include "transfer/BadLineList.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <streambuf>

namespace {

class Import : public DictionaryTest {
protected:
    ImportSummary import(const std::string& table, const ImportOptions& options = {},
                         TableFormat format = TableFormat::Csv) {
        DictionaryFile dictionary(path());
        std::istringstream in(table);
        problems_.str("");
        return importPairs(in, format, dictionary, options, problems_);
    }

    std::ostringstream problems_;
};

struct BadLine {
    const char* line;
    std::string reason;
};

const std::string NOT_UTF8_REMEDY = " (--encoding names the file's encoding, such as windows-1254)";

// Each bad line sits between two good ones; the whole import is refused.
TEST_F(Import, refusesTheWholeFileForOneBadLineAndNamesItsReason) {
    const std::vector<BadLine> cases = {
        {"0,EV,HOUSE", "lesson is not a number from 1 to 99"},
        {"100,EV,HOUSE", "lesson is not a number from 1 to 99"},
        {"-3,EV,HOUSE", "lesson is not a number from 1 to 99"},
        {"x,EV,HOUSE", "lesson is not a number from 1 to 99"},
        {"5,ABCDEFGHIJKLMNOPQ,X", "Turkish word is longer than 16 bytes"},
        {"5,X,ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ", "English word is longer than 16 bytes"},
        // Into a dictionary of 437's own letters: --code-page 857 would change them.
        {"5,ŞEKER,SUGAR", "Turkish word has the letter Ş (U+015E), which code page 437 cannot "
                          "hold: --fold stores it as S"},
        {"5,X,dağ", "English word has the letter ğ (U+011F), which code page 437 cannot hold: "
                    "--fold stores it as G"},
        {"5,X,ŝ", "English word has character U+015D, which code page 437 cannot hold"},
        {"5,X,\x1b[2J", "English word has character U+001B, which code page 437 cannot hold"},
        {"5,EV", "missing column: no lesson (two columns need --lesson N)"},
        {"5", "missing column (lesson, Turkish, English): no comma in the line (--delimiter "
              "chooses the one between columns)"},
        {"5,EV,HOUSE,HOME",
         "more than three columns (--columns picks the lesson, Turkish and English ones)"},
        {"5,\"EV\"X,HOUSE", "bad quoting"},
        {"5,E\"V,HOUSE", "bad quoting"},
        {"5,\xC3,HOUSE", "Turkish word is not UTF-8" + NOT_UTF8_REMEDY},     // truncated sequence
        {"5,X,\xC0\xAF", "English word is not UTF-8" + NOT_UTF8_REMEDY},     // overlong
        {"5,X,\xED\xA0\x80", "English word is not UTF-8" + NOT_UTF8_REMEDY}, // surrogate
        {"5,X,\xF4\x90\x80\x80", "English word is not UTF-8" + NOT_UTF8_REMEDY}, // past U+10FFFF
        {"5,,HOUSE", "no Turkish word"},
    };
    const std::string before = recordBytes("1 ", "\xE3", "PI"); // π in 437, Ò in 857
    for (const BadLine& c : cases) {
        writeBytes(before);
        const auto summary =
            import(std::string("lesson,turkish,english\n5,EV,HOUSE\n") + c.line + "\n6,KEDI,CAT\n");
        EXPECT_EQ(problems_.str(), std::string("line 3: ") + c.reason + "\n") << c.line;
        EXPECT_TRUE(summary.refused) << c.line;
        EXPECT_EQ(summary.read, 3) << c.line;
        EXPECT_EQ(summary.skipped, 1) << c.line;
        EXPECT_EQ(summary.added, 0) << c.line;
        EXPECT_EQ(bytes(), before) << c.line;
    }
    std::filesystem::remove(path());
    EXPECT_TRUE(import("5,EV,HOUSE\n0,X,Y\n").refused);
    EXPECT_FALSE(std::filesystem::exists(path())) << "a missing dictionary stays missing";
}

TEST_F(Import, withSkipBadAppendsTheGoodLinesAndCountsTheBadOnes) {
    const auto summary =
        import("5,ev,house\n0,X,Y\n\n,,\n5,kedi,cat\n", {CodePage::Cp437, {}, true});
    EXPECT_EQ(problems_.str(), "line 2: lesson is not a number from 1 to 99\n");
    EXPECT_FALSE(summary.refused);
    EXPECT_EQ(summary.read, 3) << "blank lines are no pairs";
    EXPECT_EQ(summary.added, 2);
    EXPECT_EQ(summary.skipped, 1);
    EXPECT_EQ(bytes(), recordBytes("5 ", "EV", "HOUSE") + recordBytes("5 ", "KEDI", "CAT"));
}

// A pair counts as present when lesson and words match as the tutor stores them: upper-cased,
// without blanks around them, the lesson by its value.
TEST_F(Import, aSecondRunAddsNothingAndMatchesPairsAsStored) {
    writeBytes(recordBytes("7 ", "EV", "HOUSE") + std::string(34, ' '));
    const std::string table = "turkish\tenglish\n  ev  \tHouse\nkedi\tcat\nKEDI\tCAT\nkedi\tdog\n";
    const ImportOptions lessonSeven{CodePage::Cp437, 7, false};

    auto first = import(table, lessonSeven, TableFormat::Tsv);
    EXPECT_EQ(first.read, 4);
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.alreadyPresent, 2) << "EV HOUSE was there, KEDI CAT came twice";
    const std::string afterFirst = bytes();
    EXPECT_EQ(afterFirst, recordBytes("7 ", "EV", "HOUSE") + std::string(34, ' ') +
                              recordBytes("7 ", "KEDI", "CAT") + recordBytes("7 ", "KEDI", "DOG"));

    auto second = import(table, lessonSeven, TableFormat::Tsv);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.alreadyPresent, 4);
    EXPECT_EQ(bytes(), afterFirst);

    auto otherLesson = import("8,KEDI,CAT\n");
    EXPECT_EQ(otherLesson.added, 1) << "the lesson is part of the pair";
}

// Words are stored as the adding screen stores them, whichever way a word is upper-cased.
// Each lesson has its own run of bytes: a to z then give the same pair as A to Z, elsewhere.
TEST_F(Import, storesEveryPrintableByteAsTheAddingScreenWould) {
    for (const CodePage page : {CodePage::Cp437, CodePage::Cp857}) {
        std::string table;
        std::string stored;
        for (int lesson = 1, first = '!'; first <= '~'; ++lesson, first += 16) {
            std::string word;
            for (int c = first; c < first + 16 && c <= '~'; ++c) {
                word += static_cast<char>(c);
            }
            const std::string english = word.substr(0, 14) + "k"; // and a ç, taken byte by byte
            table += std::to_string(lesson) + "\t" + word + "\t" + english + "\xC3\xA7\n";
            stored +=
                recordBytes(std::to_string(lesson) + " ", upperCase(word, page, Language::Turkish),
                            upperCase(english + "\x87", page, Language::English));
        }
        // And words of every length, which are read in pieces of eight, four and one bytes.
        for (std::size_t length = 1; length <= 16; ++length) {
            const std::string word = std::string("a1b2c3d4e5f6g7h8").substr(0, length);
            const std::string lesson = std::to_string(20 + length);
            table += lesson + "\t" + word + "\t  " + word + " \n";
            stored += recordBytes(lesson, upperCase(word, page, Language::Turkish),
                                  upperCase(word, page, Language::English));
        }
        writeBytes("");
        const auto summary = import(table, {page, {}, false}, TableFormat::Tsv);
        EXPECT_EQ(problems_.str(), "");
        EXPECT_EQ(bytes(), stored);
        EXPECT_EQ(summary.added, 22);
    }
}

// An import cut short (killed after some appends) is finished by running it again.
TEST_F(Import, runAgainAfterAnInterruptionAddsOnlyThePairsStillMissing) {
    const std::string table = "1,A,X\n1,B,X\n2,C,X\n2,D,X\n";
    import(table.substr(0, table.find("2,C")));
    const auto rerun = import(table);
    EXPECT_EQ(rerun.added, 2);
    EXPECT_EQ(rerun.alreadyPresent, 2);
    EXPECT_EQ(bytes(), recordBytes("1 ", "A", "X") + recordBytes("1 ", "B", "X") +
                           recordBytes("2 ", "C", "X") + recordBytes("2 ", "D", "X"));
}

// Under 857 a Turkish word's i is stored as İ, an English word's as I; and I, İ, ı and i are one
// letter to the duplicate check as to answers, whichever spelling the dictionary holds.
TEST_F(Import, takesAileAndAİleAsOnePairWhicheverTheDictionaryHolds) {
    const ImportOptions cp857{CodePage::Cp857, {}, false};
    const std::string dotted = recordBytes("3 ",
                                           "A\x98"
                                           "LE",
                                           "FAMILY");
    const std::string plain = recordBytes("3 ", "AILE", "FAMILY");
    const struct {
        const char* held; // the dictionary before
        const char* line;
    } cases[] = {
        {"dotted", "3,aile,family"}, {"dotted", "3,AILE,FAMILY"}, {"dotted", "3,aıle,family"},
        {"plain", "3,aile,family"},  {"plain", "3,AİLE,FAMİLY"},
    };
    for (const auto& c : cases) {
        const std::string before = std::string(c.held) == "dotted" ? dotted : plain;
        writeBytes(before);
        const auto summary = import(std::string(c.line) + "\n", cp857);
        EXPECT_EQ(summary.added, 0) << c.held << " " << c.line;
        EXPECT_EQ(summary.alreadyPresent, 1) << c.held << " " << c.line;
        EXPECT_EQ(bytes(), before) << c.held << " " << c.line;
    }

    writeBytes("");
    const auto fresh = import("3,çiçek,lily\n3,ÇİÇEK,LILY\n4,Kim,who\n", cp857);
    EXPECT_EQ(fresh.added, 2);
    EXPECT_EQ(fresh.alreadyPresent, 1);
    EXPECT_EQ(bytes(), recordBytes("3 ",
                                   "\x80\x98\x80"
                                   "EK",
                                   "LILY") +
                           recordBytes("4 ", "K\x98M", "WHO"));
}

// Into a 437 dictionary a Turkish letter it lacks is refused unless --fold stores it in the
// starter dictionary's spelling, which then counts for the duplicate check too.
TEST_F(Import, withFoldStoresTurkishLettersIn437Spelling) {
    writeBytes(recordBytes("2 ", "KARDES", "BROTHER"));
    const std::string table = "2,kardeş,brother\n2,ağabey,elder brother\n2,kız,girl\n"
                              "2,İyi,good\n2,şarkı,song\n";
    const auto refused = import(table);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.skipped, 5);

    const auto folded = import(table, {CodePage::Cp437, {}, false, true});
    EXPECT_EQ(problems_.str(), "");
    EXPECT_EQ(folded.added, 4);
    EXPECT_EQ(folded.alreadyPresent, 1);
    EXPECT_EQ(bytes(), recordBytes("2 ", "KARDES", "BROTHER") +
                           recordBytes("2 ", "AGABEY", "ELDER BROTHER") +
                           recordBytes("2 ", "KIZ", "GIRL") + recordBytes("2 ", "IYI", "GOOD") +
                           recordBytes("2 ", "SARKI", "SONG"));

    // â î û, which 437 holds without capitals, are kept as it holds them, so that an export
    // comes back unchanged; they count as A I U, as typed.
    writeBytes(recordBytes("2 ", "HALA", "STILL"));
    const auto circumflex = import("2,hâlâ,still\n2,hâkim,judge\n");
    EXPECT_EQ(circumflex.added, 1);
    EXPECT_EQ(circumflex.alreadyPresent, 1);
    EXPECT_EQ(bytes(), recordBytes("2 ", "HALA", "STILL") + recordBytes("2 ", "H\x83KIM", "JUDGE"));
}

// Another program appends between the import's reading of the dictionary and its append: one
// pair of the import (in other letters) and one of its own. The import adds neither again.
TEST_F(Import, addsNoPairThatAnotherProgramAppendedAfterItReadTheDictionary) {
    writeBytes(recordBytes("1 ", "EV", "HOUSE"));
    bool appendedMeanwhile = false;
    DictionaryFile dictionary(path());
    std::istringstream in("2,ELMA,APPLE\n3,SU,WATER\n1,EV,HOUSE\n");
    const auto summary =
        importPairs(in, TableFormat::Csv, InputOptions(), dictionary, {}, problems_,
                    [&] { appendedMeanwhile = import("3,su,water\n4,KEDI,CAT\n").added == 2; });
    ASSERT_TRUE(appendedMeanwhile);
    EXPECT_EQ(summary.added, 1);
    EXPECT_EQ(summary.alreadyPresent, 2);
    EXPECT_EQ(bytes(), recordBytes("1 ", "EV", "HOUSE") + recordBytes("3 ", "SU", "WATER") +
                           recordBytes("4 ", "KEDI", "CAT") + recordBytes("2 ", "ELMA", "APPLE"));
}

// The tutor counts records with 16 bits: an import that would pass 32767 records writes none,
// says by how many pairs, and makes no file when there was none.
TEST_F(Import, thatWouldOverfillTheDictionaryWritesNothingAndGivesTheNumbers) {
    std::string full;
    for (int n = 0; n < MAX_RECORDS - 1; ++n) {
        full += recordBytes("1 ", "W" + std::to_string(n), "X");
    }
    writeBytes(full);
    const auto summary = import("1,W7,X\n2,A,B\n2,C,D\n1,W8,X\n");
    ASSERT_TRUE(summary.failure.has_value());
    EXPECT_EQ(summary.failure->message,
              "Dictionary full: it holds 32766 records, the import has 2 new pairs, 1 more than "
              "there is room for, and a dictionary holds at most 32767 records");
    EXPECT_EQ(summary.read, 4);
    EXPECT_EQ(summary.alreadyPresent, 2);
    EXPECT_EQ(summary.added, 0);
    EXPECT_EQ(bytes(), full);

    // Full to the last record, it still takes pairs it holds already: there is nothing to add.
    writeBytes(full + recordBytes("1 ", "LAST", "X"));
    const auto again = import("1,W7,X\n1,LAST,X\n1,W9,X\n");
    EXPECT_FALSE(again.failure.has_value());
    EXPECT_EQ(again.alreadyPresent, 3);
    EXPECT_EQ(again.added, 0);
    const auto noRoom = import("1,W7,X\n1,NEW,X\n");
    ASSERT_TRUE(noRoom.failure.has_value());
    EXPECT_EQ(noRoom.failure->message,
              "Dictionary full: it holds 32767 records, the import has 1 new pairs, 1 more than "
              "there is room for, and a dictionary holds at most 32767 records");

    std::filesystem::remove(path());
    std::string many;
    for (int n = 0; n < MAX_RECORDS + 100; ++n) {
        many += "3,N" + std::to_string(n) + ",X\n";
    }
    const auto tooMany = import(many);
    ASSERT_TRUE(tooMany.failure.has_value());
    EXPECT_EQ(tooMany.failure->message,
              "Dictionary full: it holds 0 records, the import has 32867 new pairs, 100 more than "
              "there is room for, and a dictionary holds at most 32767 records");
    EXPECT_EQ(tooMany.read, MAX_RECORDS + 100);
    EXPECT_FALSE(std::filesystem::exists(path())) << "a refused import makes no file";
}

// The index grows from nothing while a new dictionary's pairs are read: every pair read before
// a growth is still found after it, in whichever case it comes again.
TEST_F(Import, findsEveryPairOfALongInputAgainWhileItsIndexGrows) {
    constexpr int PAIRS = 3000;
    std::string table;
    std::string stored;
    for (int n = 0; n < PAIRS; ++n) {
        table += std::to_string(n % 99 + 1) + ",KELIME" + std::to_string(n) + ",WORD\n";
        stored += recordBytes(std::to_string(n % 99 + 1), "KELIME" + std::to_string(n), "WORD");
    }
    for (int n = PAIRS - 1; n >= 0; --n) {
        table += std::to_string(n % 99 + 1) + ",kelime" + std::to_string(n) + ",word\n";
    }
    for (const CodePage page : {CodePage::Cp437, CodePage::Cp857}) {
        std::filesystem::remove(path());
        const auto summary = import(table, {page, {}, false});
        EXPECT_EQ(summary.added, PAIRS);
        EXPECT_EQ(summary.alreadyPresent, PAIRS);
        EXPECT_EQ(bytes(), stored);
        EXPECT_EQ(import(table, {page, {}, false}).alreadyPresent, 2 * PAIRS);
    }
}

// An input that never ends: the same bytes over and over, as yes(1) or a device gives them.
class EndlessInput : public std::streambuf {
public:
    explicit EndlessInput(std::string pattern) : pattern_(std::move(pattern)) {
        while (block_.size() < 4096) {
            block_ += pattern_;
        }
    }
    std::size_t served = 0;

protected:
    int_type underflow() override {
        served += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::string pattern_;
    std::string block_;
};

// Bytes as a device of random numbers gives them: a line break now and then, quotes, anything.
std::string noise() {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int n = 0; n < 1 << 16; ++n) {
        state = state * 1103515245U + 12345U;
        bytes += static_cast<char>(std::max(state >> 24, 1U)); // a zero byte refuses at once
    }
    return bytes;
}

// Every import ends, whatever comes in: at a line too long, past MAX_INPUT_LINES lines, and
// with the bad lines listed up to a bound; nothing is then written.
TEST_F(Import, endsWhateverComesInAndWritesNothingThen) {
    writeBytes(recordBytes("1 ", "EV", "HOUSE"));
    struct Case {
        const char* name;
        std::string pattern;
        std::string firstProblem;
        bool tooManyLines;
        int tooLongLine;
    };
    const Case cases[] = {
        {"a first line that never ends", std::string(1, 'A'),
         "line 1: longer than 4096 bytes; the input is not read past it\n", false, 1},
        {"yes 1,anne,mother", "1,anne,mother\n", "", true, 0},
        {"empty lines", "\n", "", true, 0},
        {"noise", noise(), "line 1: ", true, 0},
    };
    for (const Case& c : cases) { // with --skip-bad, which would otherwise append good lines
        EndlessInput endless(c.pattern);
        std::istream in(&endless);
        DictionaryFile dictionary(path());
        problems_.str("");
        const auto summary =
            importPairs(in, TableFormat::Csv, dictionary, {CodePage::Cp437, {}, true}, problems_);
        const std::string problems = problems_.str();
        EXPECT_EQ(problems.substr(0, c.firstProblem.size()), c.firstProblem) << c.name;
        EXPECT_TRUE(summary.refused) << c.name;
        EXPECT_EQ(summary.tooManyLines, c.tooManyLines) << c.name;
        EXPECT_EQ(summary.tooLongLine, c.tooLongLine) << c.name;
        EXPECT_EQ(summary.end(), c.tooManyLines ? ImportEnd::TooManyLines : ImportEnd::LineTooLong)
            << c.name;
        if (c.tooManyLines) {
            EXPECT_LE(summary.read + summary.skipped, 2 * MAX_INPUT_LINES) << c.name;
            EXPECT_NE(problems.find("more than 1000000 lines; the input is not read past "
                                    "line 1000000\n"),
                      std::string::npos)
                << c.name;
        } else {
            EXPECT_LE(endless.served, 64U * 1024) << "read no further than a block past it";
        }
        // One line for each bad line shown, one for the rest, one for the cut.
        const auto lines = std::count(problems.begin(), problems.end(), '\n');
        const int shown = static_cast<int>(MAX_BAD_LINES_SHOWN);
        EXPECT_LE(lines, shown + 2) << c.name;
        if (summary.skipped > shown) {
            EXPECT_NE(problems.find("and " + std::to_string(summary.skipped - shown) +
                                    " more bad lines\n"),
                      std::string::npos)
                << c.name;
        }
        EXPECT_EQ(bytes(), recordBytes("1 ", "EV", "HOUSE")) << c.name;
    }
}

// --code-page 857 is suggested only where it can still be chosen: into a new or empty dictionary.
// Into one that holds 437 records it would store other letters (Ş read back as ₧).
// --code-page 857 is offered wherever it keeps the dictionary's letters: a new one, or one whose
// every byte reads alike in both code pages.
TEST_F(Import, suggestsCodePage857OnlyForADictionaryThatCanStillBeOne) {
    struct Case {
        const char* name;
        std::string dictionary;
        std::string reason;
    };
    const Case cases[] = {
        {"a new file", "",
         "Turkish word has the letter Ş (U+015E), which code page 437 cannot hold: --code-page "
         "857 holds it, --fold stores it as S"},
        {"letters alike in both", recordBytes("1 ", "\x80OK", "MANY"),
         "Turkish word has the letter Ş (U+015E), which code page 437 cannot hold: --code-page "
         "857 holds it, --fold stores it as S"},
        {"a letter of 437's own", recordBytes("1 ", "\xE3", "PI"),
         "Turkish word has the letter Ş (U+015E), which code page 437 cannot hold: --fold "
         "stores it as S"},
    };
    for (const Case& c : cases) {
        writeBytes(c.dictionary);
        import("5,ŞEKER,SUGAR\n5,X,ã\n");
        const std::string hint =
            c.reason.find("--code-page") != std::string::npos ? " (--code-page 857 holds it)" : "";
        EXPECT_EQ(problems_.str(), "line 1: " + c.reason +
                                       "\nline 2: English word has character U+00E3, which code "
                                       "page 437 cannot hold" +
                                       hint + "\n")
            << c.name;
    }
}

// Bad lines are listed, at most MAX_BAD_LINES_SHOWN of them; when every line is bad for the same
// reason, it is told once, with the option that supplies what they lack.
TEST_F(Import, listsBadLinesBrieflyAndTellsOnceWhatEveryLineLacks) {
    std::string cards;
    for (int n = 0; n < 9; ++n) {
        cards += "ev" + std::to_string(n) + ",house\n";
    }
    std::string many = "1,EV,HOUSE\n";
    std::string expected;
    for (int n = 2; n <= 50; ++n) {
        many += "0,X,Y\n";
        if (n <= 41) {
            expected += "line " + std::to_string(n) + ": lesson is not a number from 1 to 99\n";
        }
    }
    struct Case {
        const char* name;
        std::string table;
        std::string problems;
    };
    const Case cases[] = {
        {"every line lacks its lesson", cards,
         "every line (9): missing column: no lesson (two columns need --lesson N)\n"},
        {"one bad line alone", "ev,house\n",
         "line 1: missing column: no lesson (two columns need --lesson N)\n"},
        {"bad lines after a good one", many, expected + "and 9 more bad lines\n"},
        {"two reasons", "5,X,ABCDEFGHIJKLMNOPQ\nev,house\n",
         "line 1: English word is longer than 16 bytes\nline 2: missing column: no lesson (two "
         "columns need --lesson N)\n"},
    };
    for (const Case& c : cases) {
        const auto summary = import(c.table);
        EXPECT_EQ(problems_.str(), c.problems) << c.name;
        EXPECT_TRUE(summary.refused) << c.name;
    }
}

// A first line of names the import does not know is pointed out, with its names, for --columns.
TEST_F(Import, takesAFirstLineOfUnknownNamesForAHeaderItDoesNotKnow) {
    const auto unknown = import("Anlam;Ünite;Kelime\nmother;1;anne\n");
    EXPECT_EQ(unknown.unknownHeader, (std::vector<std::string>{"Anlam", "Ünite", "Kelime"}));
    EXPECT_TRUE(import("Anlam;Ünite;Kelime\n1;EV;HOUSE\n").unknownHeader.empty())
        << "only when lines are bad";
    EXPECT_TRUE(import("lesson,word,anlam\nx,EV,HOUSE\n").unknownHeader.empty())
        << "a header with a known name";
}

// A quote not closed costs its own line: with --skip-bad, the good lines after it go in.
TEST_F(Import, aQuoteNotClosedIsOneBadLine) {
    std::string table = "lesson,turkish,english\n23,\"merhaba,hello\n";
    for (int n = 0; n < 100; ++n) {
        table += "23,W" + std::to_string(n) + ",X\n";
    }
    const auto refused = import(table);
    EXPECT_EQ(problems_.str(), "line 2: a quote is not closed\n");
    EXPECT_EQ(refused.read, 101);
    EXPECT_EQ(refused.added, 0);
    const auto skipped = import(table, {CodePage::Cp437, {}, true});
    EXPECT_EQ(skipped.read, 101);
    EXPECT_EQ(skipped.skipped, 1);
    EXPECT_EQ(skipped.added, 100);
    EXPECT_EQ(bytes().size(), 100 * RECORD_LENGTH);
}

// A spreadsheet's cell of two lines (Alt+Enter) is one word with a blank for its line break,
// and checked as any other: one too long is refused like a long word on one line.
TEST_F(Import, aQuotedCellOfTwoLinesIsOneWordWithABlank) {
    const auto summary = import("lesson,turkish,english\n3,\"IYI\r\nGUNLER\",\"GOOD\nDAY\"\n"
                                "3,EV,HOUSE\n");
    EXPECT_EQ(problems_.str(), "");
    EXPECT_EQ(summary.added, 2);
    EXPECT_EQ(bytes(), record("3", "IYI GUNLER", "GOOD DAY") + record("3", "EV", "HOUSE"));
    const auto tooLong = import("3,\"BIR IKI UC DORT\nBES\",FIVE\n");
    EXPECT_TRUE(tooLong.refused);
    EXPECT_NE(problems_.str().find("line 1: "), std::string::npos) << problems_.str();
}

// In code page 857 a folded spelling (KARDES, as a 437 list writes it) of a pair the dictionary
// holds in Turkish spelling is that pair; the Turkish spelling of a folded pair is a pair of its
// own, since the folded one may stand for another word.
TEST_F(Import, aFoldedSpellingOfATurkishPairCountsAsPresentIn857) {
    const ImportOptions turkish{CodePage::Cp857, {}, false};
    writeBytes(recordBytes("1 ", "KARDE\x9E", "BROTHER"));
    const auto folded = import("1,kardes,brother\n1,KARDES,SISTER\n", turkish);
    EXPECT_EQ(folded.alreadyPresent, 1);
    EXPECT_EQ(folded.added, 1) << "another meaning is another pair";
    EXPECT_EQ(bytes(),
              recordBytes("1 ", "KARDE\x9E", "BROTHER") + recordBytes("1 ", "KARDES", "SISTER"));

    writeBytes(recordBytes("1 ", "KOR", "EMBER"));
    const auto marked = import("1,KÖR,EMBER\n", turkish);
    EXPECT_EQ(marked.added, 1);
    EXPECT_EQ(import("1,kor,ember\n", {CodePage::Cp437, {}, false}).alreadyPresent, 1);
}

} // namespace
