// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of the real VOCARINP.
#include "ProgramRun.h"
#include "PseudoTerminal.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "review/CardDeck.h"
#include "review/ReviewLog.h"
#include "text/CodePage.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Byte 0x9E is a peseta sign in code page 437 and S with cedilla in 857.
const std::string SUGAR = "\x9E\x45KER";
// Two pairs make four cards, because each pair is asked in both directions; hence the "4 new, 4
// cards" of a dictionary without reviews. The first word holds the byte that tells the two code
// pages apart, the second reads the same in both.
const std::string WORDS = record("3", SUGAR, "SUGAR") + record("42", "EV", "HOUSE");

// Gives each test a directory of its own, in which the program is run, so the relative names in
// arguments and messages mean files here. Tests may overwrite these files freely, as the next test
// starts from a new set.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir_ / "words.dat", WORDS);
        // The dictionary's bytes under a table's name, for the cases where the name alone would
        // mislead: an export onto the dictionary itself, and options that do not go with a table.
        writeFile(dir_ / "dictionary.tsv", WORDS);
        // A directory whose name passes for a table, so that the import gets as far as reading it
        // and has to report what it found.
        fs::create_directory(dir_ / "folder.tsv");
        // Its review log is a FIFO that has no writer. Opening one for plain reading blocks, so a
        // program that did not look at the kind of file first would hang here and not report an
        // error.
        writeFile(dir_ / "fifo.dat", WORDS);
        ::mkfifo((dir_ / "fifo.dat.reviews").c_str(), 0644);
    }

    // Must stay declared before dir_, which refers to its path: members are initialised in the
    // order of their declaration.
    ScratchDirectory scratch_;
    const fs::path& dir_ = scratch_.path();
};

// One run of the program and what it must give. An empty out is a demand, that nothing is printed,
// whereas an empty err demands nothing, since the empty text is found in any output.
struct CommandCase {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int exitCode;
    std::string out; // what standard output starts with
    std::string err; // a text that standard error holds
};

const std::string USAGE = "Usage: VOCARINP [OPTION]... [FILE]";
// The closing line of each usage error. Its length is used below to find where the message before
// it must end.
const std::string TRY_HELP = "Try 'VOCARINP --help'.\n";

// Standard input is no terminal here: a usage error must come before the terminal is set up.
TEST_F(CommandLine, answersEachOptionWithItsOutputAndExitCode) {
    // The cases run in this order in one directory, and some build on earlier ones: the first
    // import of deck11.apkg creates anki.dat and adds 16 reviews, the second finds its lessons
    // again, and the third finds all 16 reviews present. Moving or removing one of them changes
    // what the others must expect.
    const std::vector<CommandCase> cases = {
        {{"--help"}, {}, 0, USAGE, ""},
        {{"-h"}, {}, 0, USAGE, ""},
        {{"words.dat", "-h"}, {}, 0, USAGE, ""},
        {{"--version"}, {}, 0, "VOCARINP " PROJECT_VERSION_TEXT "\n", ""},
        {{"--bogus"}, {}, 2, "", "VOCARINP: unknown option --bogus\n" + TRY_HELP},
        {{"-hx"}, {}, 2, "", "unknown option -hx"},
        {{"--fold", "words.dat"}, {}, 2, "", "--fold goes with --import"},
        {{"-x", "words.dat"}, {}, 2, "", "unknown option -x"},
        {{"--bad\x1b]0;x\x07"}, {}, 2, "", "unknown option --bad\\x1B]0;x\\x07"}, // no raw bytes
        {{"--bad\xC2\x9B[31m"}, {}, 2, "", "unknown option --bad\\xC2\\x9B[31m"}, // C1 CSI
        {{"--bad\x9B[31m"}, {}, 2, "", "unknown option --bad\\x9B[31m"},          // not UTF-8
        {{"--kardeş"}, {}, 2, "", "unknown option --kardeş\n"}, // letters stay letters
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
        {{"--import", "in.csv", "--no-bom"}, {}, 2, "", "--no-bom goes with --export"},
        {{"--export", "-", "--delimiter", ";"}, {}, 2, "", "--delimiter goes with --import"},
        {{"--import", "in.csv", "--delimiter", ";;"},
         {},
         2,
         "",
         "--delimiter must be comma, semicolon, tab or a single character"},
        {{"--import", "in.csv", "--columns", "2"}, {}, 2, "", "--columns takes the lesson"},
        {{"--import", "in.csv", "--columns", "1,,3"}, {}, 2, "", "--columns takes the lesson"},
        {{"--import", "in.csv", "--encoding="}, {}, 2, "", "--encoding needs the name"},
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
         "VOCARINP: Path not found (opening missing.dat: no such file or directory)"},
        {{"--import", "missing.csv", "words.dat"},
         {},
         1,
         "",
         "VOCARINP: Path not found (opening missing.csv: no such file or directory)"},
        {{"--import", "folder.tsv", "words.dat"},
         {},
         1,
         "",
         "VOCARINP: Path/File access error (reading folder.tsv: a directory, not a file)"},
        {{"--due", "fifo.dat"},
         {},
         1,
         "",
         "VOCARINP: Path/File access error (reading fifo.dat.reviews: a FIFO, not a file)"},
        // The review's commands and settings; the options win over the environment.
        {{"--due", "words.dat"}, {}, 0, "0 due, 4 new, 4 cards\n", ""},
        {{"--due", "missing.dat"},
         {},
         1,
         "",
         "VOCARINP: Path not found (opening missing.dat: no such file or directory)"},
        {{"--retention", "0.5", "--due", "words.dat"},
         {},
         2,
         "",
         "--retention must be a decimal from 0.70 to 0.97"},
        {{"--due", "words.dat"},
         {"VOCARINP_RETENTION=0.99"},
         2,
         "",
         "VOCARINP_RETENTION must be a decimal from 0.70 to 0.97"},
        {{"--due", "--retention=0.8", "words.dat"},
         {"VOCARINP_RETENTION=often"},
         0,
         "0 due, 4 new, 4 cards\n",
         ""},
        {{"--new-per-day", "-1"}, {}, 2, "", "--new-per-day must be a whole number from 0 to 9999"},
        {{"--rest-days", "sat,sun", "--due", "words.dat"}, {}, 0, "0 due, 4 new, 4 cards\n", ""},
        {{"--rest-days", "None", "--due", "words.dat"}, {}, 0, "0 due, 4 new, 4 cards\n", ""},
        {{"--rest-days", "sat,funday", "--due", "words.dat"},
         {},
         2,
         "",
         "--rest-days takes weekday names separated by commas, like sat,sun, or none, and leaves "
         "one day at least"},
        {{"--rest-days=mon,tue,wed,thu,fri,sat,sun", "--due", "words.dat"},
         {},
         2,
         "",
         "--rest-days takes weekday names"},
        {{"--due", "words.dat"}, {"VOCARINP_REST_DAYS=weekend"}, 2, "", "VOCARINP_REST_DAYS takes"},
        {{"--defaults", "--due", "words.dat"}, {}, 2, "", "--defaults goes with --optimize"},
        {{"--optimize", "--evaluate", "words.dat"},
         {},
         2,
         "",
         "--optimize and --evaluate cannot be given together"},
        {{"--due", "words.dat"},
         {"VOCARINP_NEW_PER_DAY=many"},
         2,
         "",
         "VOCARINP_NEW_PER_DAY must be a whole number from 0 to 9999"},
        {{"--due", "--day-starts", "0", "words.dat"}, {}, 0, "0 due, 4 new, 4 cards\n", ""},
        {{"--due", "--day-starts=23", "words.dat"},
         {"VOCARINP_DAY_STARTS=noon"},
         0,
         "0 due, 4 new, 4 cards\n",
         ""},
        {{"--day-starts", "24"}, {}, 2, "", "--day-starts must be a whole hour from 0 to 23"},
        {{"--day-starts", "-1"}, {}, 2, "", "--day-starts must be a whole hour from 0 to 23"},
        {{"--day-starts", "4.5"}, {}, 2, "", "--day-starts must be a whole hour from 0 to 23"},
        {{"--due", "words.dat"},
         {"VOCARINP_DAY_STARTS=25"},
         2,
         "",
         "VOCARINP_DAY_STARTS must be a whole hour from 0 to 23"},
        {{"--lessons", "1", "--due"}, {}, 2, "", "--lessons goes with --export or --review"},
        {{"--review", "--due"}, {}, 2, "", "--review and --due cannot be given together"},
        {{"--merge-reviews"}, {}, 2, "", "--merge-reviews needs a value"},
        {{"--merge-reviews", "other.reviews", "words.dat"},
         {},
         1,
         "",
         "VOCARINP: No review log there (merging other.reviews into words.dat.reviews)"},
        {{"--merge-reviews", "words.dat", "words.dat"},
         {},
         1,
         "",
         "VOCARINP: Not a review log (no header and no readable review) (merging words.dat into "
         "words.dat.reviews)"},
        // Anki's notes in plain text: each lesson a deck, words both ways round.
        {{"--export", "-", "--anki", "words.dat"},
         {},
         0,
         "#separator:tab\n#html:false\n#notetype:Basic (and reversed card)\n#deck column:3\n"
         "ŞEKER\tSUGAR\tLesson 3\nEV\tHOUSE\tLesson 42\n",
         ""},
        {{"--anki", "words.dat"}, {}, 2, "", "--anki goes with --export"},
        {{"--import", "in.apkg", "--fields", "2"}, {}, 2, "", "--fields takes the Turkish and"},
        {{"--import", "dictionary.tsv", "--fields", "2,1", "other.dat"},
         {},
         2,
         "",
         "--fields is for Anki packages; dictionary.tsv is a table"},
        // A package is told by its content, whatever its name; it names its own fields.
        {{"--import", ANKI_TEST_DATA "/deck11.apkg", "--columns", "1,2", "other.dat"},
         {},
         2,
         "",
         "--columns is for tables; " ANKI_TEST_DATA "/deck11.apkg is an Anki package"},
        {{"--import", ANKI_TEST_DATA "/not-sqlite.apkg", "other.dat"},
         {},
         1,
         "",
         "VOCARINP: nothing written: collection.anki2 in " ANKI_TEST_DATA
         "/not-sqlite.apkg: file is not a database\n"},
        {{"--import", ANKI_TEST_DATA "/deck11.apkg", "anki.dat"},
         {},
         0,
         "",
         "VOCARINP: deck Turkish::Food: 2 notes to lesson 1\nVOCARINP: deck Turkish::Home: 1 "
         "note to lesson 2\nVOCARINP: notes 6: pairs 3 (added 3, already present 0), cloze left "
         "out 1, no word pair 2, bad 0\nVOCARINP: reviews 16: added 16, already present 0; "
         "ungraded entries left out 6; 1 card whose log starts after its first learning review, "
         "started afresh from its first review there\n"},
        {{"--import", ANKI_TEST_DATA "/deck11.apkg", "anki.dat"},
         {},
         0,
         "",
         "VOCARINP: deck Turkish::Food: 2 notes into lesson 1 again"},
        {{"--import", ANKI_TEST_DATA "/deck11.apkg", "anki.dat"},
         {},
         0,
         "",
         "VOCARINP: reviews 16: added 0, already present 16"},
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
        // Every text starts with the empty text, so the check above would pass on any output;
        // silence has to be asked for separately.
        if (c.out.empty()) {
            EXPECT_EQ(result.out, "") << shown;
        }
        EXPECT_NE(result.err.find(c.err), std::string::npos) << shown << result.err;
        if (c.exitCode == 2) { // one line and where to read more, not the whole usage
            // The first line break must be the one just before TRY_HELP. For --bogus the message
            // has 32 characters, its line break makes 33 and TRY_HELP adds 23, 56 in all; 56 - 23
            // - 1 is 32, the place of that break. A message of two lines would have its first
            // break earlier.
            EXPECT_EQ(result.err.find('\n'), result.err.size() - TRY_HELP.size() - 1) << shown;
            EXPECT_TRUE(result.err.ends_with(TRY_HELP)) << shown << result.err;
        }
    }
    // These look at what all the cases together left behind, so a file made by any one of them is
    // noticed here, though not which case made it.
    EXPECT_FALSE(fs::exists(dir_ / "VOCARIN.DAT")) << "nothing above opens the default file";
    EXPECT_FALSE(fs::exists(dir_ / "missing.dat")) << "an export never creates a dictionary";
    EXPECT_FALSE(fs::exists(dir_ / "other.dat")) << "a refused import writes nothing";
    // The refused export onto its own dictionary must leave each byte in place, not just report
    // the refusal.
    EXPECT_EQ(fileBytes(dir_ / "dictionary.tsv"), WORDS);
}

// The lines tell an import how they are split, so a flash-card program's .txt export is taken
// as it is named.
TEST_F(CommandLine, importsATableWhateverItsNameEndsIn) {
    // The rows have two columns and no lesson, which --lesson 4 supplies. The second line declares
    // the fields to be HTML, so the tags around house must be gone from what is stored.
    writeFile(dir_ / "cards.txt", "#separator:tab\n#html:true\nev\t<b>house</b>\n");
    const ProgramResult cards =
        runProgram({{"--import", "cards.txt", "--lesson", "4", "new.dat"}, dir_, {}, ""});
    EXPECT_EQ(cards.exitCode, 0) << cards.err;
    EXPECT_EQ(fileBytes(dir_ / "new.dat"), record("4", "EV", "HOUSE"));
}

// The export leaves no partial file behind; the name's ending picks the format in any case.
TEST_F(CommandLine, exportsToAFileAndImportsFromStandardInput) {
    // An ASSERT, because without the exported file the comparisons after it would say nothing
    // useful.
    ASSERT_EQ(runProgram({{"--export", "All.CSV", "words.dat"}, dir_, {}, ""}).exitCode, 0);
    // No code page is named, yet the byte 0x9E comes out as Ş: the dictionary's content has
    // decided for 857. The text itself is UTF-8 with the line ends of CSV.
    EXPECT_EQ(fileBytes(dir_ / "All.CSV"),
              "\xEF\xBB\xBFlesson,turkish,english\r\n3,ŞEKER,SUGAR\r\n42,EV,HOUSE\r\n");
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
    }

    // The two lines differ in case alone, and words are stored in capitals, so the second is the
    // pair that the first has just added. The dictionary does not exist before this import.
    const ProgramResult twice = runProgram(
        {{"--import", "-", "--lesson", "5", "new.dat"}, dir_, {}, "ev\thouse\nev\tHOUSE\n"});
    EXPECT_EQ(twice.exitCode, 0);
    EXPECT_EQ(twice.err, "VOCARINP: read 2, added 1, already present 1, skipped 0\n");

    // Leading zeros name the same lesson, as in an imported lesson cell.
    const ProgramResult padded =
        runProgram({{"--import", "-", "--lesson", "007", "new.dat"}, dir_, {}, "su\twater\n"});
    EXPECT_EQ(padded.exitCode, 0) << padded.err;
    EXPECT_EQ(padded.err, "VOCARINP: read 1, added 1, already present 0, skipped 0\n");
    // The second import is put behind the first one's record and does not replace it.
    EXPECT_EQ(fileBytes(dir_ / "new.dat"), record("5", "EV", "HOUSE") + record("7", "SU", "WATER"));

    // With two fields and no --lesson the 5 is not taken for a lesson number, so the line is bad.
    // It is the sole line, and the message therefore does not suggest --skip-bad, as the next
    // run's does.
    const ProgramResult bad = runProgram({{"--import", "-", "new.dat"}, dir_, {}, "5\tX\n"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "line 1: missing column: no lesson (two columns need --lesson N)\n"
                       "VOCARINP: nothing written: 1 bad line and no good one\n"
                       "VOCARINP: read 1, added 0, already present 0, skipped 1\n");
    // One bad line holds back the good one too. The message names the option that would store the
    // good line, and nothing is added to new.dat, on which the later runs build.
    const ProgramResult oneGood =
        runProgram({{"--import", "-", "new.dat"}, dir_, {}, "5\tX\n5\tEV\tHOUSE\n"});
    EXPECT_NE(oneGood.err.find("VOCARINP: nothing written: 1 bad line (--skip-bad appends the "
                               "good ones)\n"),
              std::string::npos)
        << oneGood.err;

    // A Turkish letter that 437 lacks: refused with the ways to keep it (the dictionary's
    // letters read alike in 857), or folded.
    const ProgramResult turkish =
        runProgram({{"--import", "-", "--lesson", "2", "new.dat"}, dir_, {}, "kardeş\tbrother\n"});
    EXPECT_EQ(turkish.exitCode, 1);
    EXPECT_TRUE(turkish.err.starts_with(
        "line 1: Turkish word has the letter ş (U+015F), which code page 437 cannot hold: "
        "--code-page 857 holds it, --fold stores it as S\n"))
        << turkish.err;
    const ProgramResult folded = runProgram(
        {{"--import", "-", "--lesson", "2", "--fold", "new.dat"}, dir_, {}, "kardeş\tbrother\n"});
    EXPECT_EQ(folded.exitCode, 0) << folded.err;
    // Compares just the end, because new.dat still begins with the records of the imports above.
    EXPECT_TRUE(fileBytes(dir_ / "new.dat").ends_with(record("2", "KARDES", "BROTHER")));
}

// The help is laid out from the table of options: names and values in one column, each help
// wrapped beside it to fit 80 columns, and what an option goes with said before its help.
TEST_F(CommandLine, theHelpListsEveryOptionInOneColumnWithin80Columns) {
    const std::string help = runProgram({{"--help"}, dir_, {}, ""}).out;
    // Each text begins with a line break, so it can match only at the start of a line. The texts
    // of two lines also fix the column of the help: "  --code-page 437|857" has 21 characters and
    // four blanks follow, so the help starts after 25, and the continued line has 25 blanks.
    for (const char* line : {
             "\n  --code-page 437|857    the code page of the dictionary, the screen and the\n"
             "                         keyboard; 437 unless set here or in VOCARINP_CODE_PAGE\n",
             "\n  --lessons LIST         with --export or --review or --export-reviews: only\n"
             "                         these lessons, as at the title screen (1,3-5)\n",
             "\n  --fold                 with --import: store the Turkish letters that code\n",
             "\n  --retention R          the chance of recall at which a card falls due, 0.70\n",
             "\n  -h, --help             show this help and exit\n",
             "\n  --version              show the version and exit\n\nExit status:",
         }) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\nin\n" << help;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Counts characters and not bytes. In UTF-8 the bytes that continue a character have 10 as
        // their top bits, so masking with 0xC0 gives 0x80 and they are passed over: ş is the bytes
        // C5 9F and counts as one. The widest line allowed is 79.
        const auto columns =
            std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LT(columns, 80) << line;
    }
}

// A CSV file starts with the byte order mark that spreadsheets need (TSV and standard output
// never); a link stays a link and its target gets the pairs, which go straight into a FIFO.
// In a directory others may write to (sticky like /tmp, or not), a link another user planted at
// a name the tutor writes is never followed: not at the export's OUT, nor at the dictionary or
// its review log, nor at the names its temporary files could take. The learner's file it points
// to is left as it was. Root alone can give a link to another user here; others skip.
TEST_F(CommandLine, aLinkPlantedByAnotherUserIsNeverFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making a link of another user's takes root";
    }
    constexpr uid_t OTHER = 65534; // nobody
    // Both kinds are needed: Linux can itself refuse to follow another user's link in a sticky
    // directory open to all, so the pass without the sticky bit shows whether the program refuses
    // by its own check.
    for (const fs::perms sticky : {fs::perms::sticky_bit, fs::perms::none}) {
        const fs::path shared = dir_ / (sticky == fs::perms::none ? "shared" : "sticky");
        fs::create_directory(shared);
        // Set after the directory is made, since the process's umask would have taken the write
        // permission of others away at its creation.
        fs::permissions(shared, fs::perms::all | sticky);
        writeFile(shared / "words.dat", WORDS);
        writeFile(dir_ / "precious", "the learner's own file");
        const auto plant = [&](const std::string& name) {
            // The link is made first and then given away with lchown, which changes the link
            // itself; chown would follow it and change the owner of precious. An ASSERT inside a
            // lambda leaves just the lambda, so a link that could not be given away is reported
            // but does not stop the test.
            fs::create_symlink(dir_ / "precious", shared / name);
            ASSERT_EQ(::lchown((shared / name).c_str(), OTHER, OTHER), 0);
        };
        plant("out.tsv");
        for (int pid = 1; pid < 200; ++pid) { // the old temporary names, by process id
            plant("mine.tsv.partial-" + std::to_string(pid));
        }
        // The destination itself is the planted link, so the export has to fail, and with a
        // message that says whose link it is and not merely that writing failed.
        const ProgramResult toLink =
            runProgram({{"--export", "out.tsv", "words.dat"}, shared, {}, ""});
        EXPECT_EQ(toLink.exitCode, 1);
        EXPECT_EQ(toLink.err, "VOCARINP: Path/File access error (writing out.tsv: a link made by "
                              "another user)\n");
        // Here the destination is free and links lie at names beside it. The export must succeed
        // in spite of them, so refusing whenever a strange link is near would not pass.
        const ProgramResult beside =
            runProgram({{"--export", "mine.tsv", "words.dat"}, shared, {}, ""});
        EXPECT_EQ(beside.exitCode, 0) << beside.err;
        EXPECT_TRUE(fileBytes(shared / "mine.tsv").starts_with("lesson\tturkish\tenglish\n"));

        // --due does not write the dictionary, so this shows that a planted link is refused for
        // reading as well.
        plant("planted.dat");
        const ProgramResult dictionary = runProgram({{"--due", "planted.dat"}, shared, {}, ""});
        EXPECT_EQ(dictionary.exitCode, 1);
        EXPECT_EQ(dictionary.err, "VOCARINP: Path/File access error (opening planted.dat: a link "
                                  "made by another user)\n");
        // The dictionary is the real one and just the log beside it is a link. --due must fail,
        // and must not count as though there were no reviews.
        plant("words.dat.reviews");
        const ProgramResult log = runProgram({{"--due", "words.dat"}, shared, {}, ""});
        EXPECT_EQ(log.exitCode, 1);
        EXPECT_EQ(log.err, "VOCARINP: Path/File access error (reading words.dat.reviews: a link "
                           "made by another user)\n");
        // None of the runs of this pass may have written through a link; the file they all point
        // to would show it.
        EXPECT_EQ(fileBytes(dir_ / "precious"), "the learner's own file");
    }
    // The learner's own link, say to a log kept in a synced folder, is followed.
    writeFile(dir_ / "synced.reviews", "");
    // This link belongs to the user who runs the program, which is what sets it apart from the
    // planted ones. The log behind it is empty, which counts as having no reviews yet and not as
    // an error.
    fs::create_symlink(dir_ / "synced.reviews", dir_ / "words.dat.reviews");
    EXPECT_EQ(runProgram({{"--due", "words.dat"}, dir_, {}, ""}).exitCode, 0);
}

TEST_F(CommandLine, exportsThroughLinksAndIntoPipesWithTheMarkOnlyWhereItServes) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string csv = "lesson,turkish,english\r\n3,ŞEKER,SUGAR\r\n42,EV,HOUSE\r\n";
    const std::string tsv = "lesson\tturkish\tenglish\n3\tŞEKER\tSUGAR\n42\tEV\tHOUSE\n";
    fs::create_directory(dir_ / "real");
    writeFile(dir_ / "real" / "old.csv", "old");
    // A relative target is resolved from the directory of the link, so these lead into real. The
    // first leads to a file that exists and must be replaced, the second to one that the export
    // has to create.
    fs::create_symlink("real/old.csv", dir_ / "linked.csv");
    fs::create_symlink("real/new.csv", dir_ / "dangling.csv");
    // Leads to a device, which must be written to and not replaced by a file.
    fs::create_symlink("/dev/null", dir_ / "null.csv");
    // What to export to, where the bytes must then be found, and which bytes. For a link the
    // second differs from the first, which shows that the link was followed.
    struct Destination {
        std::vector<std::string> args;
        fs::path written;
        std::string expected;
    };
    const std::vector<Destination> destinations = {
        {{"--export", "plain.csv"}, "plain.csv", mark + csv},
        {{"--export", "plain.tsv"}, "plain.tsv", tsv},
        {{"--export", "bare.csv", "--no-bom"}, "bare.csv", csv},
        {{"--export", "linked.csv"}, "real/old.csv", mark + csv},
        {{"--export", "dangling.csv"}, "real/new.csv", mark + csv},
        {{"--export", "null.csv"}, "/dev/null", ""},
    };
    for (const Destination& d : destinations) {
        std::vector<std::string> args = d.args;
        args.push_back("words.dat");
        const ProgramResult result = runProgram({args, dir_, {}, ""});
        EXPECT_EQ(result.exitCode, 0) << d.args[1] << result.err;
        // An absolute path on the right of / takes the place of the whole left side, so /dev/null
        // is read itself and not a file below dir_. Reading it gives no bytes, hence its empty
        // expected text.
        EXPECT_EQ(fileBytes(dir_ / d.written), d.expected) << d.args[1];
    }
    // The content has arrived in real, but the links must still be links: an export that renamed a
    // finished file onto the given name would have replaced them.
    EXPECT_TRUE(fs::is_symlink(dir_ / "linked.csv"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.csv"));
    // Run by a user with enough rights, an export that replaced its destination would have turned
    // the device into a plain file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Goes into the subdirectories too, because two of the exports end in real and a leftover
    // would lie there.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
    }

    ASSERT_EQ(mkfifo((dir_ / "pipe.csv").c_str(), 0600), 0);
    const ProgramRun toPipe{{"--export", "pipe.csv", "words.dat"}, dir_, {}, ""};
    // The exporter is started without waiting for its end. Opening a FIFO for writing blocks until
    // someone reads, and reading blocks until someone writes, so running the export to its end
    // first would hang.
    const pid_t exporter = startProgram(toPipe);
    const std::string piped = fileBytes(dir_ / "pipe.csv"); // reads until the writer closes
    EXPECT_EQ(finishProgram(exporter, toPipe).exitCode, 0);
    // The ending of the name decides about the mark, also when what lies behind the name is a
    // FIFO.
    EXPECT_EQ(piped, mark + csv);
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.csv"));
}

// A spreadsheet's file from a Turkish locale, in its legacy encoding: its header is named, so
// that a first pair taken for one would be seen.
TEST_F(CommandLine, importsASpreadsheetsFileAndNamesItsHeader) {
    // In windows-1254 the byte FC is ü, E7 is ç, DD is İ and F0 is ğ. The e after E7 and the a
    // after F0 are written as escapes, because as plain letters they would be read as further
    // digits of the escape before them. The semicolon at the end of the data row gives it an empty
    // fourth field, which must not make the row bad.
    writeFile(dir_ / "tr.csv", "Ders;T\xFCrk\xE7\x65;\xDDngilizce\r\n72;a\xF0\x61\xE7;tree;\r\n");
    const ProgramResult result = runProgram(
        {{"--import", "tr.csv", "--encoding", "windows-1254", "--code-page", "857", "new.dat"},
         dir_,
         {},
         ""});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The header is named but not counted, so the file counts as one line read. The semicolons
    // were recognised without --delimiter.
    EXPECT_EQ(result.err, "VOCARINP: header: Ders, Türkçe, İngilizce\n"
                          "VOCARINP: read 1, added 1, already present 0, skipped 0\n");
    // The word is stored in capitals in 857, where A6 is Ğ and 80 is Ç. The literal is split after
    // A6 because the A that follows would otherwise be read as a digit of the escape.
    EXPECT_EQ(fileBytes(dir_ / "new.dat"), record("72",
                                                  "A\xA6"
                                                  "A\x80",
                                                  "TREE"));
}

// Two machines' logs merged by their union, and --due counting from the merged log.
TEST_F(CommandLine, mergesAnotherMachinesReviewsOnceAndCountsTheCardsDue) {
    const std::string words = fileBytes(dir_ / "words.dat");
    // Reads the records in place from the bytes of the string, so the string has to be there while
    // the span is used. The same bytes in the same code page as the program sees let the entries
    // made here match its cards.
    const CardDeck deck(std::span(reinterpret_cast<const WordRecord*>(words.data()),
                                  words.size() / sizeof(WordRecord)),
                        CodePage::Cp437, LearnerCalendar::local(4));
    // Thirty days back, far enough for a card with a single review to have fallen due, as the
    // counts below expect.
    const std::int64_t longAgo = std::time(nullptr) - 30 * SECONDS_PER_DAY;
    const ReviewEntry shared = deck.entryFor(0, longAgo, Grade::Good);
    // Slots 0 and 3 belong to different pairs. Two directions of one pair would not both be asked
    // on one day, and the count of cards due would be smaller by one.
    const ReviewEntry theirs = deck.entryFor(3, longAgo + 60, Grade::Again);
    {
        // The block ends the life of both log objects before the program is started on their
        // files. Each log is loaded before something is appended, though neither file exists yet.
        ReviewLog here((dir_ / "words.dat.reviews").string());
        here.load();
        here.append({&shared, 1});
        ReviewLog laptop((dir_ / "laptop.reviews").string());
        laptop.load();
        laptop.append(std::vector<ReviewEntry>{shared, theirs});
    }
    const std::vector<std::string> merge{"--merge-reviews", "laptop.reviews", "words.dat"};
    // laptop.reviews holds two reviews and the dictionary's log has one of them, so the union adds
    // 1. The same merge again finds both and adds 0, so merging twice counts no review twice.
    EXPECT_EQ(runProgram({merge, dir_, {}, ""}).out, "1 reviews added to words.dat.reviews\n");
    EXPECT_EQ(runProgram({merge, dir_, {}, ""}).out, "0 reviews added to words.dat.reviews\n");
    // The cards in slots 0 and 3 have each a review and are due, the other two have none and are
    // new.
    EXPECT_EQ(runProgram({{"--due", "words.dat"}, dir_, {}, ""}).out, "2 due, 2 new, 4 cards\n");
    EXPECT_EQ(fileBytes(dir_ / "words.dat"), words) << "the dictionary is never written";
}

// --due and --merge-reviews on a damaged log: what they find is told, and nothing is set aside.
TEST_F(CommandLine, dueAndMergeTellWhatTheyFindInALogAndNeverSetItAside) {
    const std::string words = fileBytes(dir_ / "words.dat");
    const CardDeck deck(std::span(reinterpret_cast<const WordRecord*>(words.data()),
                                  words.size() / sizeof(WordRecord)),
                        CodePage::Cp437, LearnerCalendar::local(4));
    const std::int64_t longAgo = std::time(nullptr) - 30 * SECONDS_PER_DAY;
    const fs::path logPath = dir_ / "words.dat.reviews";
    {
        ReviewLog log(logPath.string());
        log.load();
        // One review for each of slots 0, 1 and 2. Slots 0 and 1 are the two directions of one
        // pair, of which one is held back for another day, so a log read in full gives 2 due and
        // leaves 1 new.
        log.append(std::vector<ReviewEntry>{deck.entryFor(0, longAgo, Grade::Good),
                                            deck.entryFor(1, longAgo, Grade::Good),
                                            deck.entryFor(2, longAgo, Grade::Good)});
    }
    const std::string sound = fileBytes(logPath);
    std::string oneByte = sound;
    // The second entry starts one entry after the header, and flipping a single bit in its sixth
    // byte spoils that entry alone. Slot 1 loses its review, so the first case expects slots 0 and
    // 2 as the 2 due and one more new card than the others.
    oneByte[HEADER_SIZE + ENTRY_SIZE + 5] ^= 0x10;
    std::string newer = sound;
    // This header byte carries the log's version, so the entries after it stay sound and can still
    // be counted, which the third case expects together with its message.
    newer[16] = 9;
    struct Case {
        const char* name;
        std::string log;
        std::string due;
        std::string told;
    };
    // The joined logs put a second header amid the entries and repeat each review. Neither may
    // change the counts or cause a message, so this case expects the numbers of a sound log and
    // silence.
    const Case cases[] = {
        {"one damaged byte", oneByte, "2 due, 2 new, 4 cards\n",
         "VOCARINP: Review log words.dat.reviews: 1 damaged review skipped; the log and every "
         "other review are kept\n"},
        {"two logs joined with cat", sound + sound, "2 due, 1 new, 4 cards\n", ""},
        {"another version's header", newer, "2 due, 1 new, 4 cards\n",
         "VOCARINP: Review log words.dat.reviews: written by a newer VOCARINP (log version 9; this "
         "one reads version 1). Review with a VOCARINP that reads log version 9; the log is left "
         "as it is\n"},
    };
    for (const Case& c : cases) {
        // Each case writes its log anew, so that none sees what an earlier one left.
        writeFile(logPath, c.log);
        const auto due = runProgram({{"--due", "words.dat"}, dir_, {}, ""});
        // A damaged log, or one of another version, is told on standard error but is no failure of
        // --due, which still counts what it can read.
        EXPECT_EQ(due.exitCode, 0) << c.name;
        EXPECT_EQ(due.out, c.due) << c.name;
        EXPECT_EQ(due.err, c.told) << c.name;
        EXPECT_EQ(fileBytes(logPath), c.log) << c.name << ": --due writes nothing";
        EXPECT_FALSE(fs::exists(dir_ / "words.dat.reviews.damaged")) << c.name;
    }

    // Puts the sound log back, since the last case left one with a changed header.
    writeFile(logPath, sound);
    writeFile(dir_ / "empty.reviews", "");
    const auto empty =
        runProgram({{"--merge-reviews", "empty.reviews", "words.dat"}, dir_, {}, ""});
    // A file to merge from must be a log, so an empty one is refused, and the log that was to
    // receive it keeps its bytes. An empty log in the dictionary's own place is accepted, as the
    // next merge shows.
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("Not a review log"), std::string::npos) << empty.err;
    EXPECT_EQ(fileBytes(logPath), sound);

    // Keeps the header and the first two entries, of which the second is the damaged one: one
    // review to add and one to report.
    writeFile(dir_ / "aside.reviews", oneByte.substr(0, HEADER_SIZE + 2 * ENTRY_SIZE));
    // Emptied so that the one sound review is new to this log; with the sound log in place it
    // would already be present and 0 would be added.
    writeFile(logPath, "");
    const auto merged =
        runProgram({{"--merge-reviews", "aside.reviews", "words.dat"}, dir_, {}, ""});
    EXPECT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(
        merged.out,
        "1 reviews added to words.dat.reviews; 1 unreadable entry of aside.reviews skipped\n");
}

// --due replays the whole log; a copy of card states that 1.1.0 saved beside it is neither read
// nor written.
TEST_F(CommandLine, dueReplaysTheWholeLogAndPassesOverAnOldCopyOfStates) {
    const std::string words = fileBytes(dir_ / "words.dat");
    const CardDeck deck(std::span(reinterpret_cast<const WordRecord*>(words.data()),
                                  words.size() / sizeof(WordRecord)),
                        CodePage::Cp437, LearnerCalendar::local(4));
    // Three cards missed again and again long ago: due now, one of the first pair's two
    // directions waiting for another day.
    const std::int64_t longAgo = std::time(nullptr) - 100 * SECONDS_PER_DAY;
    std::vector<ReviewEntry> entries;
    for (int n = 0; n < 5000; ++n) {
        // n % 3 goes round slots 0, 1 and 2, and each review is a second later than the one
        // before. Of the 5000, slots 0 and 1 get 1667 each and slot 2 gets 1666; slot 3 gets none
        // and is the 1 new card expected below.
        entries.push_back(deck.entryFor(n % 3, longAgo + n, Grade::Again));
    }
    {
        ReviewLog log((dir_ / "words.dat.reviews").string());
        log.load();
        log.append(entries);
    }
    const fs::path oldCopy = dir_ / "words.dat.reviews.states";
    // Filler and no real states. If the program took its counts from here or wrote the file anew,
    // one of the two checks below would show it.
    const std::string copy(200, '\x01');
    writeFile(oldCopy, copy);
    EXPECT_EQ(runProgram({{"--due", "words.dat"}, dir_, {}, ""}).out, "2 due, 1 new, 4 cards\n");
    EXPECT_EQ(fileBytes(oldCopy), copy);
}

// Appears when the title screen is complete, so the tests wait for it before they send a key.
const char* const COMMAND_LINE = "Add words Edit words Random Search Help   Quit";

// Needs a real terminal, because setting one up shows as escape sequences: one escape character in
// the output is enough to fail. Standard error arrives in the same output, so the message is
// looked for there too. The exit status may be missing when the program does not end in time, so
// it is asserted before it is used.
TEST_F(CommandLine, aUsageErrorLeavesTheTerminalAlone) {
    PseudoTerminal terminal(25, 80);
    terminal.start({VOCARINP_PROGRAM, "--bogus"}, dir_.string());
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_EQ(terminal.output().find('\x1b'), std::string::npos) << "no terminal set-up";
    EXPECT_NE(terminal.output().find("unknown option --bogus"), std::string::npos);
}

// One way to choose the code page, and the page in which the dictionary's words must then be
// shown.
struct CodePageCase {
    std::vector<std::string> args;
    const char* environment; // VOCARINP_CODE_PAGE, or null
    CodePage page;
};

// The tutor opens FILE instead of VOCARIN.DAT and shows its words in the chosen code page.
// An import into a dictionary written in 857, without options, keeps its Turkish spelling.
TEST_F(CommandLine, anImportIntoAn857DictionaryKeepsItsSpellingWithoutOptions) {
    // In 857 the byte 0x9E is Ş, so the dictionary already holds KARDEŞ. The first line imported
    // is that same pair and must be recognised as present; read in 437, the word would not match.
    writeFile(dir_ / "turkish.dat", record("1", "KARDE\x9E", "BROTHER"));
    const ProgramResult result = runProgram(
        {{"--import", "-", "turkish.dat"}, dir_, {}, "1\tkardeş\tbrother\n2\tkış\twinter\n"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "VOCARINP: read 2, added 1, already present 1, skipped 0\n");
    // The new word takes the existing spelling: ş becomes the byte 0x9E, and the dotless ı becomes
    // a plain I.
    EXPECT_EQ(fileBytes(dir_ / "turkish.dat"),
              record("1", "KARDE\x9E", "BROTHER") + record("2", "KI\x9E", "WINTER"));
}

// Without a choice, the dictionary's content shows its code page: 0x9E is a letter in 857 only.
TEST_F(CommandLine, theTutorOpensTheNamedFileInTheChosenCodePage) {
    // The order of the choices: the option wins over the environment, and the environment over
    // what the content suggests. The first case has neither and falls back to the content, the
    // fifth sets the two against each other, and the last has the environment overrule the
    // content.
    const std::vector<CodePageCase> cases = {
        {{"words.dat"}, nullptr, CodePage::Cp857},
        {{"--code-page", "437", "words.dat"}, nullptr, CodePage::Cp437},
        {{"--code-page", "857", "words.dat"}, nullptr, CodePage::Cp857},
        {{"words.dat"}, "857", CodePage::Cp857},
        {{"--code-page=437", "words.dat"}, "857", CodePage::Cp437},
        {{"words.dat"}, "437", CodePage::Cp437},
    };
    for (const CodePageCase& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        if (c.environment != nullptr) {
            // Set in the test's own process, because the program started in the terminal inherits
            // its environment. It is taken away right after the start and before the next ASSERT,
            // so that a failing case cannot pass its value on to later tests.
            setenv("VOCARINP_CODE_PAGE", c.environment, 1);
        }
        PseudoTerminal terminal(25, 80);
        std::vector<std::string> argv{VOCARINP_PROGRAM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        terminal.start(argv, dir_.string());
        unsetenv("VOCARINP_CODE_PAGE");
        ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << shown << terminal.screenText();
        EXPECT_EQ(terminal.rowText(9), "3             42") << shown;
        // The title screen shows lesson numbers alone, so the test goes through the edit screen to
        // see a word itself.
        terminal.send("e");
        ASSERT_TRUE(terminal.waitForText("Enter lesson number to be edited: ?")) << shown;
        terminal.send("3\r");
        // The same stored bytes read in the page that the case expects: ŞEKER in 857, and a peseta
        // sign before EKER in 437. The wrong page would therefore show a different first letter.
        const std::string word = codepage::toUtf8(c.page, SUGAR);
        EXPECT_TRUE(terminal.waitForText(word + " ")) << shown << terminal.screenText();
        // Enter on an empty line leaves the edit screen without a change, and the title screen
        // must come back before q is sent.
        terminal.send("\r");
        ASSERT_TRUE(terminal.waitForText(COMMAND_LINE)) << shown << terminal.screenText();
        terminal.send("q");
        const auto status = terminal.waitForExit();
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << shown;
    }
    // Naming a file replaces the default dictionary, which must be neither opened nor created in
    // any of the cases.
    EXPECT_FALSE(fs::exists(dir_ / "VOCARIN.DAT"));
}

} // namespace
