// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The real VOCARINP's --lookup on dictionaries of the test's own, named by DICTD_PATH.
#include "DictdFixture.h"
#include "ProgramRun.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs the real program's --lookup against two tiny dictd dictionaries, one for each direction,
// which SetUp writes into a scratch directory. The lookup method points DICTD_PATH at them, so the
// results do not depend on what the machine has installed. Tests that need a damaged, missing or
// larger dictionary change those files first and then look a word up.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dictd_);
        writeDictd(dictd_, "freedict-tur-eng", {{"ağaç", "ağaç /aːˈatʃ/\n1. tree\n2. wood\n"}});
        // ağaç is no headword here, only a meaning of tree and of wood, so finding it in this
        // dictionary takes a search through the meanings.
        writeDictd(dictd_, "freedict-eng-tur",
                   {{"tree", "tree /tɹˈiː/\nağaç\n"}, {"wood", "wood /wˈʊd/\nodun, ağaç\n"}});
    }

    // Puts --lookup before the word and its options, and adds DICTD_PATH to whatever environment
    // the case brings.
    ProgramResult lookup(std::vector<std::string> args, std::vector<std::string> environment = {}) {
        args.insert(args.begin(), "--lookup");
        environment.push_back("DICTD_PATH=" + dictd_.string());
        return runProgram({args, dir_, environment, ""});
    }

    // The order matters: dir_ is taken from scratch_, and dictd_ is built from dir_.
    ScratchDirectory scratch_;
    const fs::path& dir_ = scratch_.path();
    const fs::path dictd_ = dir_ / "dictd";
};

struct LookupCase {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::string out;
};

// Without a dictionary FILE the whole Turkish alphabet spells the words; with 437, the letters
// it lacks are spelled as its starter dictionary does, and a word typed with them still found.
// A dictionary FILE without --code-page spells them in the code page its content shows.
TEST_F(Lookup, printsEachMeaningBothWaysSpelledInTheCodePage) {
    // The E is written \x45 because a hex escape takes in every hex digit that follows it: \x9EE
    // would be read as one number.
    writeFile(dir_ / "turkish.dat", record("3", "\x9E\x45KER", "SUGAR")); // ŞEKER in 857
    // Plain letters only, so nothing in the content points to 857 and the words come out in the
    // 437 spelling.
    writeFile(dir_ / "plain.dat", record("42", "EV", "HOUSE"));
    const std::string spelled857 = "AĞAÇ -> TREE (freedict-tur-eng)\n"
                                   "AĞAÇ -> WOOD (freedict-tur-eng)\n"
                                   "AĞAÇ -> TREE (freedict-eng-tur)\n"
                                   "AĞAÇ -> WOOD (freedict-eng-tur)\n";
    // 437 has Ç but no Ğ, so only the Ğ changes, to G.
    const std::string spelled437 = "AGAÇ -> TREE (freedict-tur-eng)\n"
                                   "AGAÇ -> WOOD (freedict-tur-eng)\n"
                                   "AGAÇ -> TREE (freedict-eng-tur)\n"
                                   "AGAÇ -> WOOD (freedict-eng-tur)\n";
    // A dictionary FILE that does not exist counts as none given. For wood, the dictionary with
    // that headword comes first, and its line "odun, ağaç" gives two meanings; the other adds the
    // reverse of ağaç's second sense.
    const LookupCase cases[] = {
        {{"ağaç"}, {}, spelled857},
        {{"AĞAÇ", "missing.dat"}, {}, spelled857},
        {{"ağaç", "turkish.dat"}, {}, spelled857},
        {{"ağaç", "plain.dat"}, {}, spelled437},
        {{"ağaç", "--code-page", "437"}, {}, spelled437},
        {{"ağaç"}, {"VOCARINP_CODE_PAGE=437"}, spelled437},
        {{"agaç", "--code-page=437"}, {}, spelled437},
        {{"wood"},
         {},
         "WOOD -> ODUN (freedict-eng-tur)\nWOOD -> AĞAÇ (freedict-eng-tur)\n"
         "WOOD -> AĞAÇ (freedict-tur-eng)\n"},
    };
    for (const LookupCase& c : cases) {
        const ProgramResult result = lookup(c.args, c.environment);
        EXPECT_EQ(result.exitCode, 0) << c.args[0];
        EXPECT_EQ(result.out, c.out) << c.args[0];
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(Lookup, failsWhenNothingIsFoundOrNoDictionaryIsInstalled) {
    const ProgramResult unknown = lookup({"armut"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "VOCARINP: no meaning of armut was found\n");

    // With the directory gone the message must name the packages to install, rather than say that
    // the word has no meaning.
    fs::remove_all(dictd_);
    const ProgramResult none = lookup({"ağaç"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("dict-freedict-eng-tur and dict-freedict-tur-eng"), std::string::npos)
        << none.err;
}

// One bad index line rules out the whole dictionary: its tree and wood entries are intact, yet
// their two lines are missing from the output. The other dictionary still answers, so the exit
// code stays 0.
TEST_F(Lookup, namesADamagedDictionaryAndTakesNothingFromIt) {
    std::string index = fileBytes(dictd_ / "freedict-eng-tur.index");
    writeFile(dictd_ / "freedict-eng-tur.index", index + "broken line\n");
    const ProgramResult result = lookup({"ağaç"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "AĞAÇ -> TREE (freedict-tur-eng)\nAĞAÇ -> WOOD (freedict-tur-eng)\n");
    EXPECT_EQ(result.err, "VOCARINP: " + (dictd_ / "freedict-eng-tur.index").string() +
                              ": line 4 is no entry; nothing is taken from it\n");
}

// A screenful is 24 lines, the last of which tells how many more were found.
TEST_F(Lookup, printsAScreenfulAtMost) {
    std::string many;
    // Gives meaninga to meaningz, 26 in all, separated by commas. A screenful leaves room for 23
    // of them, up to meaningw, and the 24th line counts the other 3.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        many += std::string(many.empty() ? "" : ", ") + "meaning" + letter;
    }
    writeDictd(dictd_, "freedict-tur-eng", {{"çok", "çok /ˈtʃok/\n" + many + "\n"}});
    const ProgramResult result = lookup({"çok"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 24);
    EXPECT_TRUE(result.out.starts_with("ÇOK -> MEANINGA (freedict-tur-eng)\n")) << result.out;
    EXPECT_TRUE(result.out.ends_with("ÇOK -> MEANINGW (freedict-tur-eng)\n(3 more)\n"))
        << result.out;
}

} // namespace
