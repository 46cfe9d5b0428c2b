// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/WordSource.h"

#include "engine/WordText.h"
#include "tests/FixtureFiles.h"
#include "tests/WordDraws.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {

std::vector<std::string> RunsOf(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    for (char c : text) {
        if (IsWhiteSpace(c)) {
            if (!run.empty()) {
                runs.push_back(run);
            }
            run.clear();
        } else {
            run += c;
        }
    }
    if (!run.empty()) {
        runs.push_back(run);
    }
    return runs;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

WordSlot Falling(const char* text) {
    WordSlot slot;
    std::strncpy(slot.Text.data(), text, slot.Text.size() - 1);
    slot.X = 10;
    return slot;
}

// Every drawn word is a whole run of the text.
TEST(NextWord, drawsOnlyUnpunctuatedRunsOfThreeToNineteenCharacters) {
    const std::string text = Repeat("Hello, world. keyboard (mouse) screen! printer a an\n"
                                    "to of monitor; cable: socket it is internationalization\n"
                                    "the word desk lamp chair window " +
                                        std::string(46, 'z') + " tail\n",
                                    40);
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", text));
    ASSERT_TRUE(source.OpenWordSource());
    std::vector<std::string> runs = RunsOf(text);
    std::set<std::string> seen;
    for (const std::string& word : DrawWords(source, 400)) {
        EXPECT_GE(word.size(), 3u) << word;
        EXPECT_LE(word.size(), 19u) << word;
        EXPECT_TRUE(std::none_of(word.begin(), word.end(), IsPunctuation)) << word;
        EXPECT_NE(std::find(runs.begin(), runs.end(), word), runs.end()) << word;
        seen.insert(word);
    }
    for (const char* expected : {"keyboard", "printer", "socket", "window", "chair"}) {
        EXPECT_TRUE(seen.count(expected)) << expected << " never drawn";
    }
}

TEST(NextWord, readsCrLfLinesLikeLfLines) {
    const std::vector<std::string> words = {"keyboard", "printer", "monitor", "scanner",
                                            "speaker",  "charger", "battery", "adapter"};
    std::string lf;
    std::string crlf;
    for (int line = 0; line < 40; ++line) {
        std::string content;
        for (int i = 0; i < 3; ++i) {
            content +=
                words[static_cast<std::size_t>(line * 3 + i) % words.size()] + (i < 2 ? " " : "");
        }
        lf += content + "\n";
        crlf += content + "\r\n";
    }
    TempDir dir;
    for (const std::string& text : {lf, crlf}) {
        WordSource source(dir.Write("KLAVIRUN.DAT", text));
        ASSERT_TRUE(source.OpenWordSource());
        std::set<std::string> whole;
        for (const std::string& word : DrawWords(source, 300)) {
            EXPECT_EQ(word.find('\r'), std::string::npos);
            if (std::find(words.begin(), words.end(), word) != words.end()) {
                whole.insert(word);
            }
        }
        EXPECT_EQ(whole.size(), words.size()) << (text == crlf ? "CR LF" : "LF");
    }
}

struct WholeWordCase {
    const char* Name;
    std::string Text;
};

// No whole word is passed over for standing first: in the file, on its line or in a read.
TEST(NextWord, everyWordOfAListFalls) {
    const WholeWordCase cases[] = {
        {"one word", "hello"},
        {"two words on one line", "hello world\n"},
        {"Turkish words on one line", "ılık ıslak ince iğne\n"},
        {"one word a line", "reason\nsinging\nmarigold\nkeyboard\narchipelago\n"},
        {"lines of three", Repeat("keyboard monitor printer\nscanner speaker charger\n", 30)},
        {"lines longer than a skip",
         "typewriter ribbons platen carriage margin tabulator keyboard lever spacebar shift\n"
         "ribbon spool bell return paper guide roller typebar segment escapement\n"},
    };
    TempDir dir;
    for (const WholeWordCase& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        ASSERT_TRUE(source.OpenWordSource()) << c.Name;
        source.StartWordSource(7, 5, 3);
        std::set<std::string> seen;
        for (const std::string& word : DrawWords(source, 600)) {
            seen.insert(word);
        }
        const std::vector<std::string> runs = RunsOf(c.Text);
        EXPECT_EQ(seen, std::set<std::string>(runs.begin(), runs.end())) << c.Name;
    }
}

std::string LongLines() {
    std::string line;
    for (int i = 0; line.size() < 1000; ++i) {
        line += std::string(i % 2 == 0 ? "typewriter" : "ribbon") + std::to_string(i % 7) + " ";
    }
    return Repeat(line + "\n", 20);
}

// Words of two-, three- and four-byte UTF-8 letters, so that random skips and the read limit
// fall on every byte of a sequence: a cut there would show as a broken letter.
std::string MultiByteLines(std::string_view separator) {
    const char* words[] = {"ölçüler", "kanlık", "ağaç", "€uro", "かたな", "𝄞music"};
    std::string text;
    for (int i = 0; text.size() < 30000; ++i) {
        text += words[i % 6];
        text += separator;
    }
    return text;
}

// Whatever the file looks like, a word comes out only as the whole run that stands in it: never
// the tail that a random skip left, nor the head that the 249-byte read limit left.
TEST(NextWord, handsOutOnlyWholeWords) {
    const WholeWordCase cases[] = {
        {"one word per line", Repeat("reason\nsinging\nmarigold\nkeyboard\narchipelago\n", 200)},
        {"one word per CR LF line", Repeat("reason\r\nsinging\r\nmarigold\r\nkeyboard\r\n", 200)},
        {"prose", Repeat("The archipelago lies beyond the harbour, and its islands wait\n"
                         "quietly for travellers who bring patience and curiosity along.\n",
                         100)},
        {"lines longer than a read", LongLines()},
        {"no line end at all", Repeat("keyboard monitor printer scanner ", 600)},
        {"multi-byte letters, one word per line", MultiByteLines("\n")},
        {"multi-byte letters in long lines", MultiByteLines(" ")},
    };
    TempDir dir;
    for (const WholeWordCase& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        ASSERT_TRUE(source.OpenWordSource()) << c.Name;
        source.StartWordSource(9, 41, 7);
        const std::vector<std::string> runs = RunsOf(c.Text);
        std::set<std::string> seen;
        for (const std::string& word : DrawWords(source, 300)) {
            EXPECT_NE(std::find(runs.begin(), runs.end(), word), runs.end())
                << c.Name << ": " << word;
            seen.insert(word);
        }
        EXPECT_GE(seen.size(), 4u) << c.Name;
    }
}

// No case form of a falling word comes out while it falls.
TEST(NextWord, neverDrawsAWordThatIsFallingInAnyCase) {
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", Repeat("Coffee coffee COFFEE\n", 50)));
    ASSERT_TRUE(source.OpenWordSource());
    std::array<WordSlot, 2> slots{Falling("keyboard"), Falling("cOFFEe")};
    auto drawsCoffee = [&] {
        int coffee = 0;
        for (int i = 0; i < 100; ++i) {
            const char* word = source.NextWord(slots);
            coffee += word != nullptr && strcasecmp(word, "coffee") == 0 ? 1 : 0;
        }
        return coffee;
    };
    EXPECT_EQ(drawsCoffee(), 0);
    slots[1].X = 0;
    EXPECT_GT(drawsCoffee(), 0);
}

struct HostileCase {
    const char* Name;
    std::string Text;
};

// Files without a single acceptable word: the search must give up instead of hanging.
TEST(NextWord, givesUpOnAFileWithoutAcceptableWords) {
    const HostileCase cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"two letters", "ab"},
        {"only punctuation", Repeat("!!! ?? ,,,, ... ---\n", 100)},
        {"only one- and two-letter words", Repeat("a an to of I be\r\n", 100)},
        {"only punctuated words", Repeat("Hello, world. (mouse) screen! \"quoted\"\n", 100)},
        {"1 MB without white space", std::string(1 << 20, 'w')},
        {"NUL bytes", std::string(4096, '\0')},
    };
    TempDir dir;
    for (const HostileCase& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        ASSERT_TRUE(source.OpenWordSource()) << c.Name;
        source.StartWordSource(10, 20, 30);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(source.NextWord({}), nullptr) << c.Name;
        }
    }
}

// A file that can never give a word is told once per opening, however often the search gives up.
TEST(NoUsableWordInFile, tellsOnceWhenNoWordCanEverComeOut) {
    const HostileCase cases[] = {
        {"empty", ""},
        {"only punctuated and short words", Repeat("Hello, world. a an to (mouse)\n", 100)},
        {"only runs too long for a slot",
         Repeat("internationalization counterrevolutionaries \n", 100)},
        {"1 MB without white space", std::string(1 << 20, 'w')},
        {"NUL bytes around words", Repeat(std::string("\0keyboard\0", 10), 100)},
    };
    TempDir dir;
    for (const HostileCase& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_TRUE(source.OpenWordSource()) << c.Name;
            EXPECT_EQ(source.NextWord({}), nullptr) << c.Name;
            EXPECT_TRUE(source.NoUsableWordInFile()) << c.Name;
            EXPECT_EQ(source.NextWord({}), nullptr) << c.Name;
            EXPECT_FALSE(source.NoUsableWordInFile()) << c.Name;
        }
    }
}

// Not text: a NUL byte, or control bytes for more than a quarter of the file. Bytes from 0x80 up
// are letters of some code page: a tutor dictionary in code page 857 is text.
TEST(NotText, binaryFilesGiveNoWordAndAreToldAtOnce) {
    const struct {
        const char* Name;
        std::string Text;
        bool Binary;
    } cases[] = {
        {"a NUL byte among words", "keyboard letters\nwindow" + std::string(1, '\0') + "\n", true},
        {"mostly control bytes", Repeat("\x01\x02\x03 keyboard\x1b\x1b\x7f\n", 100), true},
        {"a dictionary in code page 857",
         Repeat("1 KARDE\x9e            BROTHER         1 K\x8dZ             GIRL            ",
                100),
         false},
        {"Latin-1 text with a form feed", Repeat("\xc4pfel Birnen\f", 100), false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        ASSERT_TRUE(source.OpenWordSource()) << c.Name;
        source.StartWordSource(1, 2, 3);
        EXPECT_EQ(source.NotText(), c.Binary) << c.Name;
        EXPECT_EQ(source.NextWord({}) == nullptr, c.Binary) << c.Name;
        EXPECT_EQ(source.NoUsableWordInFile(), c.Binary) << c.Name;
    }
}

// A search that gives up while a list's only word falls finds out that the list has one word,
// in whatever case, and as its alphabet folds; two words are two.
TEST(OneWordInFile, isFoundWhenTheOnlyWordIsFalling) {
    const struct {
        const char* Text;
        const char* FallingWord;
        bool OneWord;
    } cases[] = {
        {"banana Banana BANANA banana\n", "banana", true},
        {"kızlar KIZLAR ağaç\n", "ağaç", false}, // KIZLAR is kızlar, ağaç a second word
        {"kızlar KIZLAR kızlar\n", "kızlar", true},
        {"apple banana apple\n", "apple", false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        ASSERT_TRUE(source.OpenWordSource()) << c.Text;
        source.StartWordSource(1, 2, 3);
        std::array<WordSlot, 2> slots{Falling(c.FallingWord), Falling("")};
        slots[1].X = 0;
        for (int search = 0; search < 20 && !source.OneWordInFile(); ++search) {
            if (source.NextWord(slots) == nullptr) {
                EXPECT_FALSE(source.NoUsableWordInFile()) << c.Text;
            }
        }
        EXPECT_EQ(source.OneWordInFile(), c.OneWord) << c.Text;
    }
}

// Searches give up here too (the one word is falling, or is rare), but the file has a word.
TEST(NoUsableWordInFile, neverTellsOnAFileThatHasAWord) {
    const HostileCase cases[] = {
        {"one word, falling now", Repeat("keyboard\n", 100)},
        {"one word in much punctuation", Repeat("!!! ?? ,,,\n", 20000) + " keyboard\n"},
        {"one word at the end, no line end", Repeat("!!! ?? ,,,\n", 100) + " keyboard"},
    };
    std::array<WordSlot, 1> falling{Falling("KEYBOARD")};
    TempDir dir;
    for (const HostileCase& c : cases) {
        WordSource source(dir.Write("KLAVIRUN.DAT", c.Text));
        ASSERT_TRUE(source.OpenWordSource()) << c.Name;
        source.StartWordSource(1, 2, 3);
        for (int search = 0; search < 20; ++search) {
            if (source.NextWord(falling) == nullptr) {
                EXPECT_FALSE(source.NoUsableWordInFile()) << c.Name;
            }
        }
    }
}

// The scan reads a big file in pieces, one piece each time a search gives up, and never takes
// the file's size for the absence of a word.
TEST(NoUsableWordInFile, findsAWordBehindMoreThanOnePieceOfEmptiness) {
    TempDir dir;
    const std::string path = dir.PathOf("KLAVIRUN.DAT");
    std::ofstream(path) << std::string(40 << 20, '\n') << " keyboard\n";
    WordSource source(path);
    ASSERT_TRUE(source.OpenWordSource());
    EXPECT_FALSE(source.NoUsableWordInFile()); // the first piece: nothing yet
    EXPECT_FALSE(source.NoUsableWordInFile()); // the word
    std::filesystem::resize_file(path, 40 << 20);
    EXPECT_FALSE(source.NoUsableWordInFile()); // the first piece again, after the word was found
    EXPECT_TRUE(source.NoUsableWordInFile());
}

// A file that starts with NUL bytes is not text (NotText); one that gains them after it was
// opened, or holds them past its first bytes, is read on, and a NUL byte is never part of a word.
TEST(NextWord, passesOverReadsThatStartOnANulByte) {
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", "keyboard monitor\n"));
    ASSERT_TRUE(source.OpenWordSource());
    dir.Write("KLAVIRUN.DAT", Repeat(std::string("\0\0\0\0 keyboard monitor\n", 22), 100));
    for (const std::string& word : DrawWords(source, 100)) {
        EXPECT_TRUE(EndsWith("keyboard", word) || EndsWith("monitor", word)) << word;
    }
}

// A file removed while the game runs yields no word once its end is reached, and is found
// again by name when it comes back.
TEST(NextWord, reportsNoWordWhileTheFileIsGoneAndRecoversWhenItIsBack) {
    const std::string text = Repeat("keyboard monitor printer scanner\n", 3);
    TempDir dir;
    std::string path = dir.Write("KLAVIRUN.DAT", text);
    WordSource source(path);
    ASSERT_TRUE(source.OpenWordSource());
    std::filesystem::remove(path);
    int draws = 0;
    while (source.NextWord({}) != nullptr && draws < 100) {
        ++draws; // the open stream still reads the removed file up to its end
    }
    ASSERT_LT(draws, 100);
    EXPECT_EQ(source.NextWord({}), nullptr);
    dir.Write("KLAVIRUN.DAT", text);
    EXPECT_NE(source.NextWord({}), nullptr);
}

TEST(NextWord, reportsNoWordWithoutAFile) {
    WordSource source("no-such-file");
    EXPECT_FALSE(source.OpenWordSource());
    EXPECT_EQ(source.NextWord({}), nullptr);
}

TEST(ReadRandomLine, readsALongLineInPiecesOfAtMost249Bytes) {
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", Repeat(std::string(1000, 'a') + "\n", 5)));
    ASSERT_TRUE(source.OpenWordSource());
    std::size_t longest = 0;
    WordSource::Line line;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(source.ReadRandomLine(line));
        std::size_t length = std::strlen(line.Text.data());
        EXPECT_LE(length, 249u);
        EXPECT_GE(length, 1u);
        longest = std::max(longest, length);
    }
    EXPECT_EQ(longest, 249u);
}

// After every wrap-around the file is read again from its first byte, so a read can start
// there; with a one-line file every read after the first wraps.
TEST(ReadRandomLine, restartsAtTheFirstByteAfterTheEndOfTheFile) {
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456\n";
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", text));
    ASSERT_TRUE(source.OpenWordSource());
    std::set<std::string> lines;
    WordSource::Line line;
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(source.ReadRandomLine(line));
        lines.insert(line.Text.data());
    }
    EXPECT_TRUE(lines.count(text));
    for (const std::string& read : lines) {
        EXPECT_TRUE(EndsWith(text, read)) << read;
    }
}

TEST(ReadRandomLine, leavesTheLineEmptyWhenNothingCanBeRead) {
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", ""));
    ASSERT_TRUE(source.OpenWordSource());
    WordSource::Line line;
    line.Text.fill('x');
    EXPECT_FALSE(source.ReadRandomLine(line));
    EXPECT_STREQ(line.Text.data(), "");
}

} // namespace
