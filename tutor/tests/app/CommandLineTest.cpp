// The command line of the real VOCARINP.
#include "ProgramRun.h"
#include "PseudoTerminal.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "text/CodePage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Byte 0x9E is a peseta sign in code page 437 and S with cedilla in 857.
const std::string SUGAR = "\x9E\x45KER";
const std::string WORDS = record("3", SUGAR, "SUGAR") + record("42", "EV", "HOUSE");

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir_ / "words.dat", WORDS);
        writeFile(dir_ / "dictionary.tsv", WORDS);
        fs::create_directory(dir_ / "folder.tsv");
    }

    ScratchDirectory scratch_;
    const fs::path& dir_ = scratch_.path();
};

struct CommandCase {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int exitCode;
    std::string out; // what standard output starts with
    std::string err; // a text that standard error holds
};

const std::string USAGE = "Usage: VOCARINP [OPTION]... [FILE]";

// Standard input is no terminal here: a usage error must come before the terminal is set up.
TEST_F(CommandLine, answersEachOptionWithItsOutputAndExitCode) {
    const std::vector<CommandCase> cases = {
        {{"--help"}, {}, 0, USAGE, ""},
        {{"--version"}, {}, 0, "VOCARINP 1.0\n", ""},
        {{"--bogus"}, {}, 2, "", "VOCARINP: unknown option --bogus\n\n" + USAGE},
        {{"-x", "words.dat"}, {}, 2, "", "unknown option -x"},
        {{"--bad\x1b]0;x\x07"}, {}, 2, "", "unknown option --bad\\x1B]0;x\\x07"}, // no raw bytes
        {{"--help=yes"}, {}, 2, "", "--help takes no value"},
        {{"a.dat", "b.dat"}, {}, 2, "", "only one dictionary FILE may be given"},
        {{"--code-page"}, {}, 2, "", "--code-page needs a value"},
        {{"--code-page", "850"}, {}, 2, "", "--code-page must be 437 or 857"},
        {{"--code-page=cp857"}, {}, 2, "", "--code-page must be 437 or 857"},
        {{"--export", "-", "words.dat"},
         {"VOCARINP_CODE_PAGE=850"},
         2,
         "",
         "VOCARINP_CODE_PAGE must be 437 or 857"},
        // The option wins over the environment, also over a bad value there.
        {{"--export", "-", "--code-page", "857", "words.dat"},
         {"VOCARINP_CODE_PAGE=850"},
         0,
         "lesson\tturkish\tenglish\n",
         ""},
        {{"--export", "out.txt", "words.dat"},
         {},
         2,
         "",
         "--export needs a file name ending in .csv or .tsv, or -"},
        {{"--export", "-", "--import", "in.csv"},
         {},
         2,
         "",
         "--export and --import cannot be given together"},
        {{"--lessons", "1", "words.dat"}, {}, 2, "", "--lessons goes with --export"},
        {{"--export", "-", "--lessons", "1;2"}, {}, 2, "", "--lessons takes lesson numbers"},
        {{"--skip-bad"}, {}, 2, "", "--skip-bad goes with --import"},
        {{"--import", "in.csv", "--lesson", "0"}, {}, 2, "", "--lesson must be a number"},
        {{"--import", "in.csv", "--lesson", "100"}, {}, 2, "", "--lesson must be a number"},
        {{"--import", "in.csv", "--lesson", "0007"}, {}, 2, "", "--lesson must be a number"},
        {{"--export", "-", "--lessons=42", "words.dat"},
         {},
         0,
         "lesson\tturkish\tenglish\n42\tEV\tHOUSE\n",
         ""},
        {{"--export", "-", "missing.dat"},
         {},
         1,
         "",
         "VOCARINP: Path not found (opening missing.dat)"},
        {{"--import", "missing.csv", "words.dat"},
         {},
         1,
         "",
         "VOCARINP: Path not found (opening missing.csv)"},
        {{"--import", "folder.tsv", "words.dat"},
         {},
         1,
         "",
         "VOCARINP: Path/File access error (reading folder.tsv)"},
        // A dictionary whose name looks like a table is not overwritten by its own export.
        {{"--export", "dictionary.tsv", "dictionary.tsv"},
         {},
         1,
         "",
         "VOCARINP: Permission denied (the export would overwrite the dictionary dictionary.tsv)"},
    };
    for (const CommandCase& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const ProgramResult result = runProgram({c.args, dir_, c.environment, ""});
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << result.err;
        EXPECT_TRUE(result.out.starts_with(c.out)) << shown << result.out;
        if (c.out.empty()) {
            EXPECT_EQ(result.out, "") << shown;
        }
        EXPECT_NE(result.err.find(c.err), std::string::npos) << shown << result.err;
        if (c.exitCode == 2) {
            EXPECT_NE(result.err.find(USAGE), std::string::npos) << shown;
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "VOCARIN.DAT")) << "nothing above opens the default file";
    EXPECT_FALSE(fs::exists(dir_ / "missing.dat")) << "an export never creates a dictionary";
    EXPECT_EQ(fileBytes(dir_ / "dictionary.tsv"), WORDS);
}

// The export leaves no partial file behind; the name's ending picks the format in any case.
TEST_F(CommandLine, exportsToAFileAndImportsFromStandardInput) {
    ASSERT_EQ(runProgram({{"--export", "All.CSV", "words.dat"}, dir_, {}, ""}).exitCode, 0);
    EXPECT_EQ(fileBytes(dir_ / "All.CSV"),
              "lesson,turkish,english\r\n3,₧EKER,SUGAR\r\n42,EV,HOUSE\r\n");
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
    }

    const ProgramResult twice = runProgram(
        {{"--import", "-", "--lesson", "5", "new.dat"}, dir_, {}, "ev\thouse\nev\tHOUSE\n"});
    EXPECT_EQ(twice.exitCode, 0);
    EXPECT_EQ(twice.err, "VOCARINP: read 2, added 1, already present 1, skipped 0\n");

    // Leading zeros name the same lesson, as in an imported lesson cell.
    const ProgramResult padded =
        runProgram({{"--import", "-", "--lesson", "007", "new.dat"}, dir_, {}, "su\twater\n"});
    EXPECT_EQ(padded.exitCode, 0) << padded.err;
    EXPECT_EQ(padded.err, "VOCARINP: read 1, added 1, already present 0, skipped 0\n");
    EXPECT_EQ(fileBytes(dir_ / "new.dat"), record("5", "EV", "HOUSE") + record("7", "SU", "WATER"));

    const ProgramResult bad = runProgram({{"--import", "-", "new.dat"}, dir_, {}, "5\tX\n"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "line 1: missing column: no lesson (two columns need --lesson N)\n"
                       "VOCARINP: nothing written: 1 bad line (--skip-bad appends the good ones)\n"
                       "VOCARINP: read 1, added 0, already present 0, skipped 1\n");
}

// The help is laid out from the table of options: names and values in one column, each help
// line beside it or under it, and what an option goes with said before its help.
TEST_F(CommandLine, theHelpListsEveryOptionInOneColumn) {
    const std::string help = runProgram({{"--help"}, dir_, {}, ""}).out;
    for (const char* line : {
             "\n  --code-page 437|857  the code page of the dictionary, the screen and the "
             "keyboard;\n"
             "                       437 unless set here or in VOCARINP_CODE_PAGE\n",
             "\n  --lessons LIST       with --export: only these lessons, as at the title screen "
             "(1,3-5)\n",
             "\n  --skip-bad           with --import: append the good lines even when some are "
             "bad\n",
             "\n  --version            show the version and exit\n\nExit status:",
         }) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\nin\n" << help;
    }
}

const char* const COMMAND_LINE = "Add words Edit words Random Search Help   Quit";

TEST_F(CommandLine, aUsageErrorLeavesTheTerminalAlone) {
    PseudoTerminal terminal(25, 80);
    terminal.start({VOCARINP_PROGRAM, "--bogus"}, dir_.string());
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_EQ(terminal.output().find('\x1b'), std::string::npos) << "no terminal set-up";
    EXPECT_NE(terminal.output().find("unknown option --bogus"), std::string::npos);
}

struct CodePageCase {
    std::vector<std::string> args;
    const char* environment; // VOCARINP_CODE_PAGE, or null
    CodePage page;
};

// The tutor opens FILE instead of VOCARIN.DAT and shows its words in the chosen code page.
TEST_F(CommandLine, theTutorOpensTheNamedFileInTheChosenCodePage) {
    const std::vector<CodePageCase> cases = {
        {{"words.dat"}, nullptr, CodePage::Cp437},
        {{"--code-page", "857", "words.dat"}, nullptr, CodePage::Cp857},
        {{"words.dat"}, "857", CodePage::Cp857},
        {{"--code-page=437", "words.dat"}, "857", CodePage::Cp437},
    };
    for (const CodePageCase& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        if (c.environment != nullptr) {
            setenv("VOCARINP_CODE_PAGE", c.environment, 1);
        }
        PseudoTerminal terminal(25, 80);
        std::vector<std::string> argv{VOCARINP_PROGRAM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        terminal.start(argv, dir_.string());
        unsetenv("VOCARINP_CODE_PAGE");
        ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << shown << terminal.screenText();
        EXPECT_EQ(terminal.rowText(9), "3             42") << shown;
        terminal.send("e");
        ASSERT_TRUE(terminal.waitForText("Enter lesson number to be edited: ?")) << shown;
        terminal.send("3\r");
        const std::string word = codepage::toUtf8(c.page, SUGAR);
        EXPECT_TRUE(terminal.waitForText(word + " ")) << shown << terminal.screenText();
        terminal.send("\r");
        ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << shown << terminal.screenText();
        terminal.send("q");
        const auto status = terminal.waitForExit();
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << shown;
    }
    EXPECT_FALSE(fs::exists(dir_ / "VOCARIN.DAT"));
}

} // namespace
