// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A history keyed by the pair: reviews follow it to another record number, one pair held twice
// is one card, an edit entry carries a mended pair's reviews, and a log with edits stays
// readable, review by review, to a reader that knows only reviews.
#include "ReviewFixture.h"
#include "ScratchDirectory.h"
#include "StoredFiles.h"
#include "review/CardDeck.h"
#include "review/LogScan.h"
#include "review/ReviewImport.h"
#include "review/ReviewLog.h"

#include <gtest/gtest.h>

namespace {

TEST(PortableHistory, reviewsFollowTheirPairToAnotherRecordInEitherCopy) {
    // Machine B added ARMUT as record 3 and reviewed it; machine A holds it as record 1.
    const std::vector<WordRecord> onB{pair(1, "EV", "HOUSE"), pair(1, "SU", "WATER"),
                                      pair(2, "ARMUT", "PEAR")};
    const std::vector<WordRecord> onA{pair(2, "ARMUT", "PEAR"), pair(1, "EV", "HOUSE")};
    const CardDeck b = deckOf(onB);
    const std::vector<ReviewEntry> log{b.entryFor(4, at(0), Grade::Good),
                                       b.entryFor(5, at(1), Grade::Hard),
                                       b.entryFor(0, at(2), Grade::Easy)};
    CardDeck a = deckOf(onA);
    a.replay(log, NO_FUTURE);
    EXPECT_EQ(a.state(0).reviews, 1) << "ARMUT shown in Turkish";
    EXPECT_EQ(a.state(1).reviews, 1) << "ARMUT shown in English";
    EXPECT_EQ(a.state(2).reviews, 1) << "EV";
    EXPECT_EQ(a.state(3).reviews, 0);
    EXPECT_EQ(a.cardOf(log[0]), 0);
}

TEST(PortableHistory, aPairHeldTwiceIsOneCardOfTheLowerRecordByTheImportsDuplicateRule) {
    // Small letters and 857's dotted capital I match their capitals and I: one pair, as the
    // import's duplicate check finds it. Another lesson is another pair.
    WordRecord dotted = pair(1, "A?LE", "FAMILY");
    dotted.turkish[1] = static_cast<char>(0x98); // İ in code page 857
    const std::vector<WordRecord> words{pair(3, "SU", "WATER"), dotted, pair(1, "aile", "family"),
                                        pair(2, "AILE", "FAMILY")};
    CardDeck deck(words, CodePage::Cp857, utcMidnights());
    const bool cards[] = {true, true, true, true, false, false, true, true};
    for (int slot = 0; slot < deck.slots(); ++slot) {
        EXPECT_EQ(deck.hasCard(slot), cards[slot]) << slot;
    }
    const ReviewEntry ofThird = deck.entryFor(4, at(0), Grade::Good);
    EXPECT_EQ(ofThird.record, 3) << "the review names the bytes reviewed";
    deck.replay(std::vector<ReviewEntry>{ofThird}, NO_FUTURE);
    EXPECT_EQ(deck.state(2).reviews, 1) << "and counts for record 2";
    EXPECT_EQ(deck.state(6).reviews, 0);

    // In code page 437 byte 0x98 is ÿ, no I: two pairs there.
    const CardDeck in437(words, CodePage::Cp437, utcMidnights());
    EXPECT_TRUE(in437.hasCard(4));
}

TEST(PortableHistory, anEditCarriesTheReviewsOfEachFormBeforeItAndADeletedPairHasNone) {
    const WordRecord typo = pair(1, "KEDY", "CAT");
    const WordRecord mended = pair(1, "KEDI", "CAT");
    const WordRecord plural = pair(1, "KEDI", "CATS");
    const CardDeck before = deckOf({typo});
    const std::vector<ReviewEntry> log{before.entryFor(0, at(0), Grade::Good),
                                       before.entryFor(0, at(3), Grade::Good)};
    const std::vector<PairEdit> edits{{recordFingerprint(typo), recordFingerprint(mended)},
                                      {recordFingerprint(mended), recordFingerprint(plural)}};
    CardDeck after = deckOf({plural});
    after.followEdits(edits);
    after.replay(log, NO_FUTURE);
    EXPECT_EQ(after.state(0).reviews, 2) << "two edits in a row";

    CardDeck unedited = deckOf({plural});
    unedited.replay(log, NO_FUTURE);
    EXPECT_EQ(unedited.state(0).reviews, 0) << "changed without the editor: another pair";

    // An edit back and forth: each form's reviews count for the form held now.
    CardDeck back = deckOf({typo});
    back.followEdits(std::vector<PairEdit>{{recordFingerprint(typo), recordFingerprint(mended)},
                                           {recordFingerprint(mended), recordFingerprint(typo)}});
    back.replay(log, NO_FUTURE);
    EXPECT_EQ(back.state(0).reviews, 2);

    // Mended two ways on two machines apart, the copy kept holding the earlier mend.
    const WordRecord elsewhere = pair(1, "KEDY", "KITTEN");
    CardDeck kept = deckOf({mended});
    kept.followEdits(
        std::vector<PairEdit>{{recordFingerprint(typo), recordFingerprint(mended)},
                              {recordFingerprint(typo), recordFingerprint(elsewhere)}});
    kept.replay(log, NO_FUTURE);
    EXPECT_EQ(kept.state(0).reviews, 2);

    CardDeck deleted = deckOf({pair(0, "", "")});
    deleted.followEdits(edits);
    deleted.replay(log, NO_FUTURE);
    EXPECT_FALSE(deleted.hasCard(0));
    EXPECT_EQ(deleted.cardOf(log[0]), -1);
}

class PortableLog : public ::testing::Test {
protected:
    std::string path() const { return ReviewLog::besideDictionary(scratch.dictionary()); }
    ScratchDirectory scratch;
};

TEST_F(PortableLog, keepsEditsBesideReviewsAndAReviewsOnlyReaderSkipsEachEditAsOneEntry) {
    const ReviewEntry first{at(0), 11, 1, Direction::TurkishShown, Grade::Good};
    const ReviewEntry second{at(1), 22, 2, Direction::EnglishShown, Grade::Hard};
    const PairEdit edit{11, 33};
    {
        ReviewLog log(path());
        log.load();
        log.append({&first, 1});
        log.appendEdit(edit);
    }
    ReviewLog log(path());
    log.load();
    EXPECT_EQ(log.edits(), std::vector<PairEdit>{edit});
    EXPECT_EQ(log.takeNotice(), "");
    log.append({&second, 1});
    EXPECT_EQ(log.entries(), (std::vector<ReviewEntry>{first, second}));

    // A reader that decodes reviews and headers alone (as version 1.2.0 does) finds one
    // unreadable slot between readable ones: never a torn end to cut, never a damaged header.
    const std::string bytes = fileBytes(path());
    ASSERT_EQ(bytes.size(), HEADER_SIZE + 4 * ENTRY_SIZE);
    std::vector<std::string> kinds;
    for (std::size_t at = 0; at < bytes.size(); at += ENTRY_SIZE) {
        const std::span<const char, ENTRY_SIZE> slot(bytes.data() + at, ENTRY_SIZE);
        kinds.push_back(decodeEntry(slot)                         ? "review"
                        : checkHeader(slot) == HeaderCheck::Valid ? "header"
                                                                  : "unreadable");
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"header", "review", "unreadable", "header", "review"}));
}

TEST_F(PortableLog, aMergeOrImportTakesEachReviewOnceWhateverRecordItNames) {
    const std::vector<WordRecord> words{pair(1, "EV", "HOUSE"), pair(1, "SU", "WATER")};
    const CardDeck here = deckOf(words);
    const CardDeck elsewhere = deckOf({pair(1, "SU", "WATER"), pair(1, "EV", "HOUSE")});
    ReviewLog log(path());
    log.load();
    const ReviewEntry own = here.entryFor(2, at(0), Grade::Good);
    log.append({&own, 1});
    // The same review as the other copy names it, a new one, and an unknown pair's twice: two
    // answers of one second within one set brought in, as a log's own run keeps them.
    const ReviewEntry unknown{at(2), 99, 9, Direction::TurkishShown, Grade::Easy};
    const std::vector<ReviewEntry> theirs{elsewhere.entryFor(0, at(0), Grade::Good),
                                          elsewhere.entryFor(0, at(1), Grade::Good), unknown,
                                          unknown};
    EXPECT_EQ(appendReviewsNotHeld(log, here, theirs), 3u);
    EXPECT_EQ(appendReviewsNotHeld(log, here, theirs), 0u);
    EXPECT_EQ(log.entries().size(), 4u);
}

} // namespace
