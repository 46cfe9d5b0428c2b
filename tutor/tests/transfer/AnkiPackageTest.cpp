// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Anki packages of both storage schemas, made from SQL by tests/data/anki/make-packages: what
// is read from them, which reviews of a card's log count, and the memory each card has after
// the import, held to what the FSRS reference computes for the same histories.
#include "transfer/AnkiPackage.h"

#include "DictionaryTestSupport.h"
#include "review/ReviewMemory.h"
#include "review/ReviewSettings.h"
#include "transfer/PackageImport.h"
#include "transfer/ProtobufFields.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

const std::string DATA = ANKI_TEST_DATA;

std::string packageBytes(const std::string& name) {
    return fileBytes(DATA + "/" + name);
}

// The name goes in twice: it finds the file, and the messages of a refusal carry it, as in
// "collection.anki2 in not-sqlite.apkg".
AnkiCollection collectionOf(const std::string& name) {
    return readAnkiPackage(packageBytes(name), name);
}

std::string deckNames(const AnkiCollection& collection) {
    std::string names;
    for (const AnkiDeck& deck : collection.decks) {
        names += (names.empty() ? "" : "|") + deck.name;
    }
    return names;
}

// The reference points into collection, which has to outlive it, so callers hold the collection in
// a variable. A missing type throws and fails the test there.
const AnkiNoteType& typeNamed(const AnkiCollection& collection, const std::string& name) {
    for (const AnkiNoteType& type : collection.noteTypes) {
        if (type.name == name) {
            return type;
        }
    }
    throw std::runtime_error("no note type " + name);
}

TEST(AnkiPackage, schema11KeepsNoteTypesAndDecksAsJsonInItsColRow) {
    const AnkiCollection collection = collectionOf("deck11.apkg");
    EXPECT_EQ(collection.schema, 11);
    const AnkiNoteType& reversed = typeNamed(collection, "Basic (and reversed card)");
    EXPECT_FALSE(reversed.cloze);
    EXPECT_EQ(reversed.fields, (std::vector<std::string>{"Front", "Back"}));
    ASSERT_EQ(reversed.templates.size(), 2u);
    EXPECT_EQ(reversed.templates[1].question, "{{Back}}");
    EXPECT_TRUE(typeNamed(collection, "Cloze").cloze);
    EXPECT_EQ(deckNames(collection), "Default|Turkish::Home|Turkish::Food|Cram");
    ASSERT_EQ(collection.notes.size(), 6u);
    EXPECT_EQ(collection.notes[0].fields,
              (std::vector<std::string>{"<b>ev</b>", "house&nbsp;[sound:house.mp3]"}));
    EXPECT_EQ(collection.cards[3].deck, 21) << "a card in a filtered deck belongs to its home deck";
    EXPECT_EQ(collection.reviews.size(), 25u);
}

// The package's meta entry names collection.anki21b; the collection.anki2 beside it is the
// stand-in that a current Anki leaves for older ones, and holds no note.
TEST(AnkiPackage, schema18KeepsThemInTablesOfTheirOwnNamedByTheMetaEntry) {
    const AnkiCollection collection = collectionOf("collection18.colpkg");
    EXPECT_EQ(collection.schema, 18);
    EXPECT_EQ(collection.notes.size(), 6u);
    EXPECT_TRUE(typeNamed(collection, "Cloze").cloze);
    EXPECT_FALSE(typeNamed(collection, "Basic").cloze);
    EXPECT_EQ(typeNamed(collection, "Reverse only").templates.at(0).question, "{{Back}}");
    EXPECT_EQ(deckNames(collection), "Default|Words|Words::Verbs");
}

struct BadPackage {
    const char* file;
    const char* reason;
};

TEST(AnkiPackage, refusesWhatIsNoSoundPackageWithItsReason) {
    const BadPackage CASES[] = {
        {"no-collection.apkg", "a zip archive without collection.anki2, so no Anki package"},
        {"not-sqlite.apkg", "collection.anki2 in not-sqlite.apkg: file is not a database"},
        {"damaged-collection.apkg",
         "collection.anki2 in damaged-collection.apkg: database disk image is malformed"},
        {"outside-path.apkg", "an entry's name leads outside the package"},
        {"bomb.apkg", "collection.anki21b unpacks to more than 256 MiB"},
        {"truncated.apkg", "truncated.apkg: not a readable zip archive"},
    };
    for (const BadPackage& bad : CASES) {
        try {
            // Another kind of exception is not caught and fails the test, so each refusal has to
            // be an AnkiError. A package that is read is reported, and the loop goes on to the
            // next.
            collectionOf(bad.file);
            ADD_FAILURE() << bad.file << " was read";
        } catch (const AnkiError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.reason), std::string::npos)
                << bad.file << ": " << error.what();
        }
    }
}

// A card's log as Anki keeps it: id (ms), ease, type, factor, interval.
AnkiReview entry(int day, int ease, int type, int factor = 2500, int interval = 1) {
    // The base is a fixed second; days of 86400 s are added and the sum is turned into ms, so day
    // 5 gives 1768032000000. Entries of one day get the same id, so only their place in the log
    // puts them in order. The card is 1 until a test sets another.
    return {(std::int64_t{1767600000} + day * 86400) * 1000, 1, ease, type, factor, interval};
}

// Turns the reviews that count back into text, undoing entry(): a time of 1768032000 s with grade
// 1 is 432000 s past the base, so "5:1 ". A blank follows each review, so the expected strings end
// in one too. The number left out is not looked at; the days show which are missing.
std::string countedDays(const std::vector<AnkiReview>& log, bool& complete) {
    int leftOut = 0;
    std::string days;
    for (const AnkiReviewOf& review : reviewsThatCount(log, complete, leftOut)) {
        days += std::to_string((review.time - 1767600000) / 86400) + ":" +
                std::to_string(static_cast<int>(review.grade)) + " ";
    }
    return days;
}

TEST(AnkiHistory, takesTheReviewsThatAnkisFsrsTakes) {
    constexpr int LEARN = 0, REVIEW = 1, RELEARN = 2, FILTERED = 3, MANUAL = 4;
    struct Case {
        const char* name;
        std::vector<AnkiReview> log;
        std::string counted;
        bool complete;
    };
    // A MANUAL entry with factor 0 is a reset and cuts off what came before it. With factor 2500
    // it is not, so in crammedAndRescheduledLeftOut day 0 still counts and only the entries of
    // days 2 and 3 go. complete says whether the counted reviews begin with learning:
    // resetThenOnlyReviews has learning on day 0, but before the reset, so its "4:3 " is not a
    // complete history.
    const std::vector<Case> CASES = {
        {"wholeHistory",
         {entry(0, 3, LEARN), entry(1, 3, REVIEW), entry(5, 1, REVIEW), entry(5, 3, RELEARN)},
         "0:3 1:3 5:1 5:3 ",
         true},
        {"entriesBeforeAResetDropped",
         {entry(0, 3, LEARN), entry(2, 3, REVIEW), entry(4, 0, MANUAL, 0), entry(5, 4, LEARN)},
         "5:4 ",
         true},
        // An older Anki's Forget left no entry: the last run of learning starts the history.
        {"anOlderResetWithoutItsEntry",
         {entry(0, 3, LEARN), entry(2, 3, REVIEW), entry(6, 1, LEARN), entry(6, 3, LEARN),
          entry(9, 3, REVIEW)},
         "6:1 6:3 9:3 ",
         true},
        {"logStartsAfterLearning",
         {entry(0, 3, REVIEW, 2500, 10), entry(10, 3, REVIEW)},
         "0:3 10:3 ",
         false},
        {"resetThenOnlyReviews",
         {entry(0, 3, LEARN), entry(3, 0, MANUAL, 0), entry(4, 3, REVIEW, 2500, 3)},
         "4:3 ",
         false},
        {"crammedAndRescheduledLeftOut",
         {entry(0, 3, LEARN), entry(2, 3, FILTERED, 0), entry(3, 0, MANUAL, 2500, 7),
          entry(9, 2, REVIEW)},
         "0:3 9:2 ",
         true},
        {"resetAndNothingSince", {entry(0, 3, LEARN), entry(3, 0, MANUAL, 0)}, "", false},
        {"gradeOutOfRangeLeftOut", {entry(0, 3, LEARN), entry(1, 7, REVIEW)}, "0:3 ", true},
    };
    for (const Case& c : CASES) {
        // Starts as the opposite of what is expected, so a function that leaves it unset fails.
        bool complete = !c.complete;
        EXPECT_EQ(countedDays(c.log, complete), c.counted) << c.name;
        if (!c.counted.empty()) {
            EXPECT_EQ(complete, c.complete) << c.name;
        }
    }
}

// The direction of a card is the field its template's question shows first.
TEST(AnkiDirection, isReadFromTheQuestionOfTheCardsTemplate) {
    // No direction means that the question shows neither word. A {{type:...}} tag is a box to type
    // the answer in and shows no word, so "{{type:Front}} {{text:Back}}" asks with the English
    // one.
    struct Case {
        const char* question;
        int ord;
        std::optional<Direction> direction;
    };
    const Case CASES[] = {
        {"{{Front}}", 0, Direction::TurkishShown},
        {"{{Back}}", 0, Direction::EnglishShown},
        {"{{#Back}}{{ Back }}{{/Back}}", 1, Direction::EnglishShown},
        {"{{Front}}<hr>{{type:Back}}", 0, Direction::TurkishShown},
        {"{{type:Front}} {{text:Back}}", 0, Direction::EnglishShown},
        {"{{Picture}} {{tts tr_TR:back}}", 0, Direction::EnglishShown}, // names in any case
        {"{{Picture}}", 0, std::nullopt},
        {"", 1, Direction::EnglishShown}, // no question known: the standard reversed card
    };
    for (const Case& c : CASES) {
        // A small collection that gives one pair: one type, deck, note and card. It needs a review
        // as well, because the direction is seen on the card's history. The template takes the
        // card's ord, so the two match.
        AnkiCollection collection;
        collection.noteTypes = {
            {7, "Words", false, {"Front", "Back", "Picture"}, {{c.ord, c.question}}}};
        collection.decks = {{1, "Default"}};
        collection.notes = {{10, 7, {"ev", "house", ""}}};
        collection.cards = {{20, 10, 1, c.ord}};
        collection.reviews = {entry(0, 3, 0)};
        // entry() gives its reviews card 1; without this the review would belong to no card here.
        collection.reviews[0].card = 20;
        const AnkiImport result = convertAnki(collection, {}, StoredLessons(CodePage::Cp437));
        ASSERT_EQ(result.pairs.size(), 1u) << c.question;
        if (c.direction) {
            ASSERT_EQ(result.histories.size(), 1u) << c.question;
            EXPECT_EQ(result.histories[0].direction, *c.direction) << c.question;
        } else {
            // A card without a direction is counted and its history left out, while its note is
            // still taken as a pair.
            EXPECT_TRUE(result.histories.empty()) << c.question;
            EXPECT_EQ(result.cardsWithoutDirection, 1) << c.question;
        }
    }
}

// Traced: 08 is field 1 as a varint, and AC 02 gives 44 + 2 * 128 = 300; 11 and 1D carry 8 and 4
// bytes to step over; 22 02 is field 4 with two bytes. The letters ab stand in a literal of their
// own because a hex escape would take them as further digits.
TEST(ProtobufFields, findsTheFirstFieldOfItsNumberPastOthersOfEveryWireType) {
    // 1: varint 300; 2: fixed64; 3: fixed32; 4: "ab"; 1 again: 5.
    const std::string message = std::string("\x08\xAC\x02", 3) + "\x11" + std::string(8, 'x') +
                                "\x1D" + std::string(4, 'y') +
                                "\x22\x02"
                                "ab" +
                                "\x08\x05";
    EXPECT_EQ(varintField(message, 1), 300u);
    EXPECT_EQ(bytesField(message, 4), "ab");
    EXPECT_EQ(varintField(message, 9), std::nullopt);
    // Dropping 5 of the 23 bytes leaves the tag of field 4 as the last one, with its length and
    // text gone.
    EXPECT_EQ(bytesField(message.substr(0, message.size() - 5), 4), std::nullopt)
        << "a field cut short is no field";
}

// Each import() works on a new DictionaryFile for the same path, so a second import meets what the
// first left on disk. problems_ holds the text of the last import that returned; one that throws
// leaves the older text.
class AnkiImportTest : public DictionaryTest {
protected:
    PackageSummary import(const std::string& package, ImportOptions options = {},
                          const std::vector<std::string>& fields = {}) {
        DictionaryFile dictionary(path());
        std::ostringstream problems;
        PackageSummary summary =
            importPackage(DATA + "/" + package, dictionary, options, fields, problems);
        problems_ = problems.str();
        return summary;
    }

    std::string problems_;
};

// The six notes divide into three pairs, one cloze note and two whose Turkish field has no text.
// Food sorts before Home, so Turkish::Food gets lesson 1 and Turkish::Home lesson 2, while the
// records keep the order of the notes.
TEST_F(AnkiImportTest, notesBecomePairsADeckALessonAndASecondImportAddsNothing) {
    const PackageSummary first = import("deck11.apkg");
    ASSERT_TRUE(first.pairs) << first.unreadable << first.anki.refusal;
    // Decks in Anki's order, subdecks by name; HTML, entities, sounds and images gone.
    EXPECT_EQ(bytes(), recordBytes("2 ", "EV", "HOUSE") + recordBytes("1 ", "ELMA", "APPLE") +
                           recordBytes("1 ", "SU", "WATER"));
    EXPECT_EQ(first.anki.cloze, 1);
    EXPECT_EQ(first.anki.notPairs, 2);
    EXPECT_EQ(problems_, "note 105: no Turkish word: the field holds no text (an image or a "
                         "sound only?)\nnote 106: no Turkish word: the field holds no text (an "
                         "image or a sound only?)\n");
    EXPECT_EQ(first.reviews.added, 16u);
    EXPECT_EQ(first.anki.partialHistories, 1);
    const std::string log = bytes("VOCARIN.DAT.reviews");

    const PackageSummary second = import("deck11.apkg");
    EXPECT_EQ(second.pairs->added, 0);
    EXPECT_EQ(second.pairs->alreadyPresent, 3);
    EXPECT_EQ(second.reviews.added, 0u);
    EXPECT_EQ(second.reviews.present, 16u);
    ASSERT_EQ(second.anki.lessons.size(), 2u);
    EXPECT_TRUE(second.anki.lessons[0].again);
    EXPECT_EQ(bytes("VOCARIN.DAT.reviews"), log);
}

// The log names the records the pairs stood in; a copy where they stand elsewhere (merged,
// rewritten) holds those reviews all the same, so importing the package there adds none.
TEST_F(AnkiImportTest, aSecondImportFindsTheReviewsOfPairsThatMovedToOtherRecords) {
    ASSERT_TRUE(import("deck11.apkg").pairs);
    const std::string log = bytes("VOCARIN.DAT.reviews");
    // The same three pairs, with EV moved from the first record to the third and SU from the third
    // to the first, so a search by record number alone would miss their reviews.
    writeBytes(recordBytes("1 ", "SU", "WATER") + recordBytes("1 ", "ELMA", "APPLE") +
               recordBytes("2 ", "EV", "HOUSE"));

    const PackageSummary again = import("deck11.apkg");
    EXPECT_EQ(again.pairs->added, 0);
    EXPECT_EQ(again.reviews.added, 0u);
    EXPECT_EQ(again.reviews.present, 16u);
    EXPECT_EQ(bytes("VOCARIN.DAT.reviews"), log);
}

TEST_F(AnkiImportTest, freeLessonsComeAfterTheUsedOnesAndLessonPutsEveryNoteInOne) {
    // Lessons 1 and 3 are in use, so the two decks get 2 and 4: a gap is filled before a number
    // past the highest is taken.
    writeBytes(recordBytes("1 ", "KEDI", "CAT") + recordBytes("3 ", "KOPEK", "DOG"));
    const PackageSummary summary = import("deck11.apkg");
    ASSERT_EQ(summary.anki.lessons.size(), 2u);
    EXPECT_EQ(summary.anki.lessons[0].lesson, 2);
    EXPECT_EQ(summary.anki.lessons[1].lesson, 4);

    writeBytes("");
    ImportOptions options;
    options.lesson = 7;
    import("deck11.apkg", options);
    EXPECT_EQ(bytes(), recordBytes("7 ", "EV", "HOUSE") + recordBytes("7 ", "ELMA", "APPLE") +
                           recordBytes("7 ", "SU", "WATER"));
}

TEST_F(AnkiImportTest, moreDecksThanFreeLessonsIsRefusedNamingLesson) {
    std::string full;
    // Lessons 1 to 98 are used, which leaves one free for two decks. The lesson field is two bytes
    // wide, so numbers under 10 get a blank.
    for (int lesson = 1; lesson <= 98; ++lesson) {
        full += recordBytes(std::to_string(lesson) + (lesson < 10 ? " " : ""), "W", "X");
    }
    writeBytes(full);
    const PackageSummary summary = import("deck11.apkg");
    EXPECT_NE(summary.anki.refusal.find("2 decks of words, and the dictionary 1 free lesson "
                                        "(--lesson N"),
              std::string::npos)
        << summary.anki.refusal;
    EXPECT_EQ(bytes(), full);
}

// Back as the Turkish word: the first card, whose question shows Front, now shows English.
TEST_F(AnkiImportTest, fieldsChooseTheWordsAndTheCardsDirectionsFollow) {
    // The numbers count fields from 1, so 2 is Back and becomes the Turkish word, and 1 is Front
    // and becomes the English one.
    const PackageSummary summary = import("deck11.apkg", {}, {"2", "1"});
    ASSERT_TRUE(summary.pairs) << summary.anki.refusal;
    // A record is 34 bytes: 2 for the lesson and 16 for each word.
    EXPECT_EQ(bytes().substr(0, 34), recordBytes("2 ", "HOUSE", "EV"));
    ReviewLog log(path() + ".reviews");
    log.load();
    ASSERT_FALSE(log.entries().empty());
    // Card 201's first review (Front shown), the earliest of all.
    EXPECT_EQ(log.entries().front().direction, Direction::EnglishShown);

    writeBytes("");
    const PackageSummary missing = import("deck11.apkg", {}, {"Turkish", "English"});
    EXPECT_EQ(missing.anki.refusal,
              "the note type \"Basic (and reversed card)\" has no field Turkish (--fields names "
              "two of its fields: Front, Back)");
    EXPECT_EQ(bytes(), "");
}

TEST_F(AnkiImportTest, aBadNoteRefusesTheImportUnlessSkipBadAndATypeOfOneFieldAlways) {
    const PackageSummary refused = import("collection18.colpkg");
    EXPECT_TRUE(refused.badNotes);
    EXPECT_EQ(problems_, "note 304: Turkish word has the letter ş (U+015F), which code page 437 "
                         "cannot hold: --code-page 857 holds it, --fold stores it as S\n");
    EXPECT_FALSE(std::filesystem::exists(path())) << "nothing written";
    // A dictionary whose every byte reads alike in both code pages is as open to 857.
    writeBytes(recordBytes("1 ", "SU", "WATER"));
    EXPECT_TRUE(import("collection18.colpkg").badNotes);
    EXPECT_NE(problems_.find("--code-page 857 holds it"), std::string::npos) << problems_;
    std::filesystem::remove(path());

    ImportOptions skipping;
    skipping.skipBad = true;
    const PackageSummary skipped = import("collection18.colpkg", skipping);
    ASSERT_TRUE(skipped.pairs);
    EXPECT_EQ(skipped.pairs->added, 4);

    ImportOptions folding;
    // Folding stores ş as S, so that letter no longer makes note 304 bad. It does not shorten a
    // word: MERHABA ARKADASLAR takes 18 bytes, and the field has 16.
    folding.fold = true;
    writeBytes("");
    const PackageSummary folded = import("collection18.colpkg", folding);
    EXPECT_EQ(folded.anki.bad, 1) << "MERHABA ARKADASLAR is longer than a record's field";

    const PackageSummary oneField = import("one-field.apkg");
    EXPECT_NE(oneField.anki.refusal.find("has fewer than two fields"), std::string::npos);
}

// The reviews could not be kept, so the pairs are not taken either.
TEST_F(AnkiImportTest, aLogThatCannotTakeTheReviewsRefusesThePairsToo) {
    const std::string damaged(64, 'x');
    writeBytes(damaged, "VOCARIN.DAT.reviews");
    EXPECT_NE(failureOf([&] { import("deck11.apkg"); }), "");
    // Dictionary and log change together or not at all, so no dictionary file may appear when the
    // log fails.
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_EQ(bytes("VOCARIN.DAT.reviews"), damaged);
}

// The expected memories were computed by "scripts/fsrs-reference/run memory" with the
// reference binding from the log this import writes; float32 there, double here.
void expectReferenceMemory(const std::string& dictionaryPath, const std::string& expectedFile) {
    DictionaryFile dictionary(dictionaryPath);
    dictionary.open();
    // A fixed day, 90 days past the base time of entry(), keeps the result the same whenever the
    // test runs.
    const ReviewDay day{std::int64_t{1767600000} + 90 * 86400,
                        LearnerCalendar(4, [](auto) { return std::int64_t{0}; })};
    const ReviewMemory memory =
        readReviewMemory(dictionary, CodePage::Cp437, day, LogUse::Consulting, {});
    std::ifstream expected(expectedFile);
    std::string line;
    int cards = 0;
    while (std::getline(expected, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int record = 0;
        int direction = 0;
        double stability = 0;
        double difficulty = 0;
        int interval = 0;
        // A line holds the record, the direction as the number of the enum, stability, difficulty
        // and the interval in days; slotOf turns the first two into the card's place in the deck.
        fields >> record >> direction >> stability >> difficulty >> interval;
        const int slot =
            CardDeck::slotOf(static_cast<std::uint16_t>(record), static_cast<Direction>(direction));
        const CardState& state = memory.deck.state(slot);
        // The tolerance is relative, so that long and short stabilities are held to the same
        // number of digits: at a stability of 10 it is 0.00002.
        EXPECT_NEAR(state.memory.stability, stability, stability * 2e-6) << line;
        EXPECT_NEAR(state.memory.difficulty, difficulty, difficulty * 2e-6) << line;
        EXPECT_EQ(intervalDays(state.memory.stability, DEFAULT_RETENTION), interval) << line;
        ++cards;
    }
    // Without this a missing or empty expected file would pass, since the loop would not run.
    EXPECT_GT(cards, 2) << expectedFile;
}

TEST_F(AnkiImportTest, eachCardsMemoryIsTheReferencesForItsHistory) {
    import("deck11.apkg");
    expectReferenceMemory(path(), DATA + "/deck11-memory.txt");
    // Both files go, or the second package would be added to the records and reviews of the first,
    // and its cards would stand at other record numbers than the expected file names.
    std::filesystem::remove(path());
    std::filesystem::remove(path() + ".reviews");
    ImportOptions skipping;
    // Without skipBad the note with ş would refuse the package and leave no memory to compare.
    skipping.skipBad = true;
    import("collection18.colpkg", skipping);
    expectReferenceMemory(path(), DATA + "/collection18-memory.txt");
}

} // namespace
