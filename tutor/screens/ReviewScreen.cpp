// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/ReviewScreen.h"

#include "review/ReviewMessages.h"
#include "review/ReviewSession.h"
#include "screens/Colours.h"
#include "screens/Drill.h"
#include "screens/DrillRules.h"
#include "screens/ReviewMemory.h"
#include "screens/SpokenWords.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs a spaced review, card by card, from a queue planned at the start. For each slot the
// ReviewSession gives, the question is shown and said, takeAnswers gathers the tries into an
// Answered, gradeOf turns that into a grade, and the session is given the grade before showOutcome
// shows the word. The card's direction decides which field is shown, which is wanted and which
// language is spoken. The loop ends when no slot is left, when the learner stops, or when the log
// refuses or fails to take an answer, and these ends all lead to the summary.
enum class Outcome { Right, Almost, Revealed, Stopped };

constexpr int OTHER_MEANING_COLUMN = 45; // beside the right word, which has at most 16 letters
// F9 gives the next letter: the other function keys, Tab, Esc, the arrows, Home, End and Delete
// all type or edit already.
constexpr int HINT_KEY = 9;

// The field of the word the card shows, blank-padded.
std::string_view shownWord(const CardDeck& deck, int slot) {
    // The view refers to the record's own bytes, blanks included, so it must not be kept longer
    // than the record. The size of the Turkish field serves both sides, which holds as long as the
    // two fields are equally long.
    const WordRecord& record = deck.record(slot);
    const bool turkishShown = deck.direction(slot) == Direction::TurkishShown;
    return {turkishShown ? record.turkish.data() : record.english.data(), record.turkish.size()};
}

// The opposite field to shownWord: a card that shows EV wants HOUSE, and its twin in the other
// direction wants EV. The result is a string of its own, so it stays valid whatever happens to the
// record.
std::string wantedWord(const CardDeck& deck, int slot) {
    const WordRecord& record = deck.record(slot);
    const bool turkishShown = deck.direction(slot) == Direction::TurkishShown;
    return expectedAnswer(std::string_view(
        turkishShown ? record.english.data() : record.turkish.data(), record.english.size()));
}

struct Answered {
    Outcome outcome;
    // The empty answer that gives a card up is not counted: one wrong try and then a bare Enter
    // leave 1 here.
    int wrongBefore;
    std::string typed;   // the last answer, empty when none was typed
    std::string meaning; // the other pair's word the answer was, when it was one
    bool hinted = false; // a letter was given away: Hard at best
};

// The wanted words of the other pairs whose shown word is this card's, in the same direction:
// ORANGE is PORTAKAL in one lesson and TURUNCU in another, and either answer is right.
class OtherMeanings {
public:
    // Files each slot that has a card under its direction and shown word, once, so that a question
    // needs a lookup and not a walk through the deck. The deck is held by reference and must
    // outlive this object.
    explicit OtherMeanings(const CardDeck& deck) : deck_(deck) {
        for (int slot = 0; slot < deck.slots(); ++slot) {
            if (deck.hasCard(slot)) {
                slotsByShown_.emplace(shownKey(slot), slot);
            }
        }
    }

    // Gives an empty list when no other card shares the key. A pair stored twice puts the card's
    // own word in the list, which changes nothing, because takeAnswers compares with the expected
    // word first.
    std::vector<std::string> of(int slot) const {
        std::vector<std::string> words;
        const auto [first, last] = slotsByShown_.equal_range(shownKey(slot));
        for (auto it = first; it != last; ++it) {
            if (it->second != slot) {
                words.push_back(wantedWord(deck_, it->second));
            }
        }
        return words;
    }

private:
    // The direction belongs to the key because a word may be spelt alike in both languages;
    // without it such a card would accept answers in the language it is already showing.
    std::pair<Direction, std::string> shownKey(int slot) const {
        return {deck_.direction(slot), expectedAnswer(shownWord(deck_, slot))};
    }

    const CardDeck& deck_;
    std::multimap<std::pair<Direction, std::string>, int> slotsByShown_;
};

void showQuestion(Console& console, const CardDeck& deck, int slot, int left) {
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    const bool turkishShown = deck.direction(slot) == Direction::TurkishShown;
    console.print("What does this word mean in ", PrintEnd::Stay);
    console.print(turkishShown ? "English?" : "Turkish?", PrintEnd::Stay);
    console.print("  ( from lesson", PrintEnd::Stay);
    console.printNumber(deck.lesson(slot), PrintEnd::Stay);
    console.print(" )", PrintEnd::Stay);
    console.moveCursor(1, 66);
    console.print(Console::numberText(left) + " to go");
    console.moveCursor(10, 25);
    console.setColour(colour::MAGENTA);
    console.print(shownWord(deck, slot));
}

// The card's own word takes the answer place even when another pair's word was typed: with
// PORTAKAL expected and TURUNCU typed, PORTAKAL appears with "and TURUNCU" beside it. No key is
// awaited, the pause alone separates this card from the next.
void showRight(Console& console, const std::string& expected, const std::string& meaning) {
    console.setColour(colour::LIGHT_GREY, colour::BLACK);
    showAnswerWord(console, expected);
    if (!meaning.empty()) {
        console.moveCursor(ANSWER_ROW, OTHER_MEANING_COLUMN);
        console.setColour(colour::BROWN);
        console.print("and " + meaning, PrintEnd::Stay);
    }
    console.moveCursor(24, 1);
    console.setColour(colour::BLINKING_WHITE);
    console.print("Correct!  ", PrintEnd::Stay);
    console.tone(2500, 40);
    console.tone(40, 40);
    console.setColour(colour::LIGHT_BLUE);
    console.pause(1);
}

// Takes up to MAX_ATTEMPTS answers; what the last of them was stays in typed.
Answered takeAnswers(Console& console, const std::string& expected,
                     const std::vector<std::string>& otherMeanings) {
    // One flag for all tries at the card: a hint taken in the first try still counts when a later
    // try is right.
    bool hinted = false;
    const Console::LineHint hint = [&](const std::string& typed) {
        hinted = true;
        return hintedAnswer(typed, expected, console.codePage());
    };
    for (int wrong = 0;;) {
        clearAnswerPlace(console);
        console.setColour(colour::LIGHT_GREY);
        // No value means that the learner stopped the review, an empty string that Enter was
        // pressed on nothing, which reveals the word. The two must be kept apart.
        const std::optional<std::string> answer = console.inputTextOrStop(hint);
        console.setColour(colour::LIGHT_BLUE);
        if (!answer) {
            return {Outcome::Stopped, wrong, {}, {}, hinted};
        }
        if (isRightAnswer(*answer, expected, console.codePage())) {
            return {Outcome::Right, wrong, *answer, {}, hinted};
        }
        // Tested before the almost-right rule, so that another pair's word counts as right even
        // where it lies close to the expected one.
        for (const std::string& meaning : otherMeanings) {
            if (isRightAnswer(*answer, meaning, console.codePage())) {
                return {Outcome::Right, wrong, *answer, meaning, hinted};
            }
        }
        if (isAlmostRight(*answer, expected, console.codePage())) {
            return {Outcome::Almost, wrong, *answer, {}, hinted};
        }
        // The empty answer is tested first, so giving up leaves the count as it is. Were
        // MAX_ATTEMPTS 3, the third wrong answer would raise the count to 3 and return it with
        // Revealed.
        if (answer->empty() || ++wrong >= MAX_ATTEMPTS) {
            return {Outcome::Revealed, wrong, *answer, {}, hinted};
        }
        console.moveCursor(24, 1);
        console.setColour(colour::BLINKING_WHITE);
        console.print("Try again!", PrintEnd::Stay);
        console.tone(40, 40);
        console.setColour(colour::LIGHT_BLUE);
    }
}

// The revealed word stays until a key typed after it appeared: keys typed before, such as a
// second Enter on an empty answer, do not dismiss it unseen.
void revealUntilNewKey(Console& console, const std::string& expected, std::string_view why,
                       const std::string& typed) {
    showRevealed(console, expected, why, typed);
    console.idle(std::chrono::milliseconds(1)); // takes in what has already been typed
    console.discardTypedKeys();
    console.waitForKey();
}

void showOutcome(Console& console, const Answered& answered, const std::string& expected) {
    switch (answered.outcome) {
    case Outcome::Right:
        showRight(console, expected, answered.meaning);
        break;
    case Outcome::Almost:
        revealUntilNewKey(console, expected, "Almost! Mind the marks:", answered.typed);
        break;
    case Outcome::Revealed:
        revealUntilNewKey(console, expected, "The word was:", answered.typed);
        break;
    case Outcome::Stopped:
        break;
    }
}

// An almost right answer is Hard however many wrong tries came before it. A hint can lower a grade
// but not raise one: std::min relies on Grade listing the worse grades first, so a missed card
// keeps its worse grade. A Stopped card must not be passed in, since it would be graded as an
// answer that was not right.
Grade gradeOf(const Answered& answered) {
    if (answered.outcome == Outcome::Almost) {
        return Grade::Hard;
    }
    const Grade grade = gradeForAnswer(answered.outcome == Outcome::Right, answered.wrongBefore);
    return answered.hinted ? std::min(grade, Grade::Hard) : grade;
}

void showSummary(Tutor& tutor, const ReviewSession& session, const CardDeck& deck,
                 const LessonChoice& lessons) {
    Console& console = tutor.console;
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    console.moveCursor(8, 25);
    console.setColour(colour::GREEN);
    console.print("Review finished");
    // A second plan over the deck as the session left it, made for the day number after today's:
    // if today is 100, it plans for 101. Just its due count is used.
    const int tomorrow =
        planReview(deck, lessons, tutor.reviewSettings, tutor.reviewDay().today() + 1).due;
    const std::pair<std::string_view, int> lines[] = {
        {"Cards reviewed:           ", session.cardsReviewed()},
        {"Right at the first answer:", session.rightFirstTime()},
        {"Due tomorrow:             ", tomorrow},
    };
    console.setColour(colour::LIGHT_RED);
    int row = 10;
    for (const auto& [label, count] : lines) {
        console.moveCursor(row++, 25);
        console.print(label, PrintEnd::Stay);
        console.print(Console::numberText(count));
    }
    console.moveCursor(14, 25);
    console.setColour(colour::LIGHT_BLUE);
    console.print("Press a key to go on");
    console.discardTypedKeys();
    console.waitForKey();
}

std::string cardsText(int count) {
    return std::to_string(count) + (count == 1 ? " card" : " cards");
}

// Days are counted from today: 1 gives "tomorrow" and 3 gives "in 3 days". A 0 would read "in 0
// days", so the caller has to pass a later day.
std::string dayText(std::int64_t days) {
    return days == 1 ? "tomorrow" : "in " + std::to_string(days) + " days";
}

// Why a review has nothing to ask, and when it will.
void showNothingToAsk(Tutor& tutor, const CardDeck& deck, const LessonChoice& lessons,
                      const ReviewPlan& plan) {
    const std::int64_t today = tutor.reviewDay().today();
    // Cards held back for their pair are due, only not asked today.
    std::vector<std::string> lines{plan.heldBack == 0 ? "Nothing is due now."
                                                      : "Nothing to ask now."};
    if (plan.newWaiting > 0) {
        lines.push_back(cardsText(plan.newWaiting) + " never reviewed wait" +
                        (plan.newWaiting == 1 ? "s" : "") + ";");
        // Ends the sentence that the line before left open with its semicolon. New cards wait
        // either because the day's allowance is down to 0, which is also the case when the setting
        // itself is 0, or because their pair was already asked today.
        lines.push_back(plan.newAllowance == 0
                            ? "today's allowance of " +
                                  std::to_string(tutor.reviewSettings.newPerDay) +
                                  " is used (--new-per-day sets it)."
                            : "their other directions were asked today.");
    }
    if (plan.heldBack > 0) {
        lines.push_back(cardsText(plan.heldBack) + (plan.heldBack == 1 ? " waits" : " wait") +
                        " for tomorrow: the other direction was asked today.");
    }
    // Without a next day the line is left out. With today 100 and two cards due on day 103 it
    // reads "Next due: 2 cards in 3 days."
    if (const auto next = nextDue(deck, lessons, tutor.reviewSettings, today); next) {
        lines.push_back("Next due: " + cardsText(next->cards) + " " + dayText(next->day - today) +
                        ".");
    }
    Console& console = tutor.console;
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    console.moveCursor(8, 10);
    console.setColour(colour::GREEN);
    console.print("Review");
    console.setColour(colour::LIGHT_RED);
    int row = 10;
    for (const std::string& line : lines) {
        console.moveCursor(row++, 10);
        console.print(line);
    }
    // After the loop row is one past the last text, so this leaves a blank row: two lines stand in
    // rows 10 and 11, and the prompt in row 13.
    console.moveCursor(row + 1, 10);
    console.setColour(colour::LIGHT_BLUE);
    console.print("Press a key to go on");
    console.discardTypedKeys();
    console.waitForKey();
}

} // namespace

bool runReview(Tutor& tutor, const LessonChoice& lessons) {
    std::optional<ReviewMemory> memory = openReviewMemory(tutor, LogUse::Reviewing);
    // The learner has already been told why. The result is still true, because false is kept for a
    // log that a newer version wrote.
    if (!memory) {
        return true;
    }
    if (memory->log.newerVersionRefusal()) {
        return false; // told as the log was read
    }
    CardDeck& deck = memory->deck;
    const ReviewPlan plan =
        planReview(deck, lessons, tutor.reviewSettings, tutor.reviewDay().today());
    if (plan.queue.empty()) {
        showNothingToAsk(tutor, deck, lessons, plan);
        return true;
    }
    // Built from the whole deck and not from the chosen lessons, so a meaning taught in a lesson
    // outside the choice is accepted too.
    const OtherMeanings otherMeanings(deck);
    ReviewSession session(deck, memory->log, plan.queue);
    tutor.console.setSoftKeyLabel(HINT_KEY, "Hint");
    // The condition tests whether there is a slot, not its number, so slot 0 is asked like the
    // others.
    while (const std::optional<int> slot = session.current()) {
        // Asked before each question, so that the learner does not work on a card whose answer the
        // log would turn away.
        if (const auto refusal = memory->log.appendRefusal()) {
            showReviewMessage(tutor.console, *refusal);
            break;
        }
        showQuestion(tutor.console, deck, *slot, session.left());
        const std::string expected = wantedWord(deck, *slot);
        const bool turkishShown = deck.direction(*slot) == Direction::TurkishShown;
        sayWord(tutor, shownWord(deck, *slot),
                turkishShown ? Language::Turkish : Language::English);
        const Answered answered = takeAnswers(tutor.console, expected, otherMeanings.of(*slot));
        // The card on the screen is left ungraded, even if wrong tries were made at it.
        if (answered.outcome == Outcome::Stopped) {
            break;
        }
        // Kept before the learner sees the outcome, so that nothing shown is lost.
        try {
            session.answer(gradeOf(answered), tutor.reviewDay().now);
        } catch (const FileError& failure) {
            // The learner still gets to see how the answer turned out; the message about the log
            // follows, as it clears the screen.
            showOutcome(tutor.console, answered, expected);
            showReviewMessage(tutor.console, memory->log.notKept(failure.what()));
            break;
        }
        // Said before showOutcome, which waits for a key on these outcomes, so that the word is
        // heard while it can be read.
        if (answered.outcome != Outcome::Right) {
            sayWord(tutor, expected, turkishShown ? Language::English : Language::Turkish);
        }
        showOutcome(tutor.console, answered, expected);
        if (const std::string notice = memory->log.takeNotice(); !notice.empty()) {
            showReviewMessage(tutor.console, notice);
        }
    }
    // Reached from each break as well as from the end of the queue, so the hint label does not
    // stay behind on later screens.
    tutor.console.setSoftKeyLabel(HINT_KEY, "");
    showSummary(tutor, session, deck, lessons);
    return true;
}
