// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/ReviewScreen.h"

#include "review/ReviewMessages.h"
#include "review/ReviewSession.h"
#include "screens/Colours.h"
#include "screens/Drill.h"
#include "screens/DrillRules.h"
#include "screens/ReviewMemory.h"

#include <optional>
#include <string>

namespace {

enum class Outcome { Right, Almost, Revealed, Stopped };

struct Answered {
    Outcome outcome;
    int wrongBefore;
    std::string typed; // the last answer, empty when none was typed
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
    const WordRecord& record = deck.record(slot);
    console.moveCursor(10, 25);
    console.setColour(colour::MAGENTA);
    console.print(std::string_view(turkishShown ? record.turkish.data() : record.english.data(),
                                   record.turkish.size()));
}

void showRight(Console& console, const std::string& expected) {
    console.setColour(colour::LIGHT_GREY, colour::BLACK);
    showAnswerWord(console, expected);
    console.moveCursor(24, 1);
    console.setColour(colour::BLINKING_WHITE);
    console.print("Correct!  ", PrintEnd::Stay);
    console.tone(2500, 40);
    console.tone(40, 40);
    console.setColour(colour::LIGHT_BLUE);
    console.pause(1);
}

// Takes up to MAX_ATTEMPTS answers; what the last of them was stays in typed.
Answered takeAnswers(Console& console, const std::string& expected) {
    for (int wrong = 0;;) {
        clearAnswerPlace(console);
        console.setColour(colour::LIGHT_GREY);
        const std::optional<std::string> answer = console.inputTextOrStop();
        console.setColour(colour::LIGHT_BLUE);
        if (!answer) {
            return {Outcome::Stopped, wrong, {}};
        }
        if (isRightAnswer(*answer, expected, console.codePage())) {
            return {Outcome::Right, wrong, *answer};
        }
        if (isAlmostRight(*answer, expected, console.codePage())) {
            return {Outcome::Almost, wrong, *answer};
        }
        if (answer->empty() || ++wrong >= MAX_ATTEMPTS) {
            return {Outcome::Revealed, wrong, *answer};
        }
        console.moveCursor(24, 1);
        console.setColour(colour::BLINKING_WHITE);
        console.print("Try again!", PrintEnd::Stay);
        console.tone(40, 40);
        console.setColour(colour::LIGHT_BLUE);
    }
}

void showOutcome(Console& console, const Answered& answered, const std::string& expected) {
    switch (answered.outcome) {
    case Outcome::Right:
        showRight(console, expected);
        break;
    case Outcome::Almost:
        revealAnswer(console, expected, "Almost! Mind the marks:", answered.typed);
        break;
    case Outcome::Revealed:
        revealAnswer(console, expected, "The word was:", answered.typed);
        break;
    case Outcome::Stopped:
        break;
    }
}

Grade gradeOf(const Answered& answered) {
    if (answered.outcome == Outcome::Almost) {
        return Grade::Hard;
    }
    return gradeForAnswer(answered.outcome == Outcome::Right, answered.wrongBefore);
}

void showSummary(Tutor& tutor, const ReviewSession& session, const CardDeck& deck,
                 const LessonChoice& lessons) {
    Console& console = tutor.console;
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    console.moveCursor(8, 25);
    console.setColour(colour::GREEN);
    console.print("Review finished");
    const int tomorrow =
        dueByTomorrow(deck, lessons, tutor.reviewSettings.retention, tutor.reviewDay());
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

} // namespace

void runReview(Tutor& tutor, const LessonChoice& lessons) {
    std::optional<ReviewMemory> memory = openReviewMemory(tutor, LogUse::Reviewing);
    if (!memory) {
        return;
    }
    CardDeck& deck = memory->deck;
    ReviewSession session(deck, memory->log,
                          buildDueQueue(deck, lessons, tutor.reviewSettings, tutor.reviewDay()));
    while (const std::optional<int> slot = session.current()) {
        if (const auto refusal = memory->log.appendRefusal()) {
            showReviewMessage(tutor.console, *refusal);
            break;
        }
        showQuestion(tutor.console, deck, *slot, session.left());
        const WordRecord& record = deck.record(*slot);
        const bool turkishShown = deck.direction(*slot) == Direction::TurkishShown;
        const std::string expected = expectedAnswer(std::string_view(
            turkishShown ? record.english.data() : record.turkish.data(), record.english.size()));
        const Answered answered = takeAnswers(tutor.console, expected);
        if (answered.outcome == Outcome::Stopped) {
            break;
        }
        // Kept before the learner sees the outcome, so that nothing shown is lost.
        try {
            session.answer(gradeOf(answered), tutor.reviewDay().now);
        } catch (const FileError& failure) {
            showOutcome(tutor.console, answered, expected);
            showReviewMessage(tutor.console, memory->log.notKept(failure.what()));
            break;
        }
        showOutcome(tutor.console, answered, expected);
        if (const std::string notice = memory->log.takeNotice(); !notice.empty()) {
            showReviewMessage(tutor.console, notice);
        }
    }
    showSummary(tutor, session, deck, lessons);
}
