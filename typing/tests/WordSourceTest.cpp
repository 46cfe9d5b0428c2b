#include "WordSource.h"

#include "FixtureFiles.h"
#include "WordText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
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

// count words drawn with no word falling; a missing word fails the test.
std::vector<std::string> Draw(WordSource& source, int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        const char* word = source.NextWord({});
        if (word == nullptr) {
            ADD_FAILURE() << "no word at draw " << i;
            break;
        }
        words.emplace_back(word);
    }
    return words;
}

// Every drawn word is a whole run of the text or the tail of one that a random skip cut.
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
    for (const std::string& word : Draw(source, 400)) {
        EXPECT_GE(word.size(), 3u) << word;
        EXPECT_LE(word.size(), 19u) << word;
        EXPECT_TRUE(std::none_of(word.begin(), word.end(), IsPunctuation)) << word;
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&](const std::string& run) {
            return EndsWith(run, word);
        })) << word;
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
            content += words[(line * 3 + i) % words.size()] + (i < 2 ? " " : "");
        }
        lf += content + "\n";
        crlf += content + "\r\n";
    }
    TempDir dir;
    for (const std::string& text : {lf, crlf}) {
        WordSource source(dir.Write("KLAVIRUN.DAT", text));
        ASSERT_TRUE(source.OpenWordSource());
        std::set<std::string> whole;
        for (const std::string& word : Draw(source, 300)) {
            EXPECT_EQ(word.find('\r'), std::string::npos);
            if (std::find(words.begin(), words.end(), word) != words.end()) {
                whole.insert(word);
            }
        }
        EXPECT_EQ(whole.size(), words.size()) << (text == crlf ? "CR LF" : "LF");
    }
}

// When white space runs to the end of a line, the next line's first run is taken as it stands,
// even when the random skip cut it, so "board" may come out of "keyboard".
TEST(NextWord, takesACutWordThatOpensTheNextLineRead) {
    const std::string text = Repeat("keyboard\n", 200);
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", text));
    ASSERT_TRUE(source.OpenWordSource());
    int cut = 0;
    for (const std::string& word : Draw(source, 200)) {
        EXPECT_TRUE(EndsWith("keyboard", word)) << word;
        cut += word != "keyboard" ? 1 : 0;
    }
    EXPECT_GT(cut, 0);
}

WordSlot Falling(const char* text) {
    WordSlot slot;
    std::strncpy(slot.Text.data(), text, slot.Text.size() - 1);
    slot.X = 10;
    return slot;
}

// Cut tails such as "offee" still come out; the whole word never does while it falls.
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

TEST(NextWord, passesOverReadsThatStartOnANulByte) {
    TempDir dir;
    WordSource source(
        dir.Write("KLAVIRUN.DAT", Repeat(std::string("\0\0\0\0 keyboard monitor\n", 22), 100)));
    ASSERT_TRUE(source.OpenWordSource());
    for (const std::string& word : Draw(source, 100)) {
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
        std::size_t length = std::strlen(line.data());
        EXPECT_LE(length, 249u);
        EXPECT_GE(length, 1u);
        longest = std::max(longest, length);
    }
    EXPECT_EQ(longest, 249u);
}

// After every wrap-around the file is read again from offset 1, so its first byte never
// starts a read; with a one-line file every read after the first wraps.
TEST(ReadRandomLine, restartsAtOffsetOneAfterTheEndOfTheFile) {
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456\n";
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", text));
    ASSERT_TRUE(source.OpenWordSource());
    std::set<std::string> lines;
    WordSource::Line line;
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(source.ReadRandomLine(line));
        lines.insert(line.data());
    }
    EXPECT_FALSE(lines.count(text));
    EXPECT_TRUE(lines.count(text.substr(1)));
    for (const std::string& read : lines) {
        EXPECT_TRUE(EndsWith(text, read)) << read;
    }
}

TEST(ReadRandomLine, leavesTheLineEmptyWhenNothingCanBeRead) {
    TempDir dir;
    WordSource source(dir.Write("KLAVIRUN.DAT", ""));
    ASSERT_TRUE(source.OpenWordSource());
    WordSource::Line line;
    line.fill('x');
    EXPECT_FALSE(source.ReadRandomLine(line));
    EXPECT_STREQ(line.data(), "");
}

} // namespace
