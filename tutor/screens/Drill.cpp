// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Drill.h"

#include "console/EditedLine.h"
#include "dictionary/RecordFields.h"
#include "review/ReviewSession.h"
#include "screens/Colours.h"
#include "screens/DrillReviews.h"
#include "screens/DrillRules.h"
#include "screens/ReviewMemory.h"
#include "screens/SpokenWords.h"
#include "text/Selection.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Quizzes the user on dictionary words at the console. The words that match the wanted lessons are
// copied into the tutor's list, then questions are asked in blocks until the user declines more,
// and the score follows. A question draws a direction and a word, reads answers until one is
// right, blank or the last allowed miss, and hands a single grade to the reviews. The tutor object
// carries the shared state: a word's count of right answers steers the draw, the block count
// decides when to prompt, and the totals feed the score.
constexpr int ANSWER_COLUMN = 25;

int randomBelow(Tutor& tutor, int count) {
    return static_cast<int>(std::floor(tutor.randomFraction() * count));
}

// Draws until a word still to be asked comes up; after PICK_DRAWS misses the last one drawn
// is asked again.
DrillWord& pickWord(Tutor& tutor) {
    int index = 0;
    for (int draw = 0; draw < PICK_DRAWS; ++draw) {
        index = randomBelow(tutor, tutor.wordCount());
        if (tutor.drillWords[static_cast<std::size_t>(index)].rightCount == 0) {
            break;
        }
    }
    return tutor.drillWords[static_cast<std::size_t>(index)];
}

void showQuestionLine(Console& console, Direction direction, const DrillWord& word) {
    console.print("What does this word mean in ", PrintEnd::Stay);
    console.print(direction == Direction::EnglishShown ? "Turkish?" : "English?", PrintEnd::Stay);
    const int lesson = lessonValue(word.lesson);
    if (lesson > 0) {
        console.print("  ( from lesson", PrintEnd::Stay);
        console.printNumber(lesson, PrintEnd::Stay);
        console.print(" )");
    } else {
        console.print("");
    }
}

void tryAgain(Console& console) {
    console.moveCursor(24, 1);
    console.setColour(colour::BLINKING_WHITE);
    console.print("Try again!", PrintEnd::Stay);
    console.tone(40, 40);
    console.setColour(colour::LIGHT_BLUE);
}

// "(you typed ...)" within width cells: a longer answer is cut, and "..." says so.
std::string typedNote(const std::string& typed, std::size_t width) {
    const std::string_view before = "(you typed ";
    const std::string_view cut = "...";
    std::string note(before);
    if (before.size() + typed.size() + 1 <= width) {
        note += typed;
    } else {
        // The prefix takes 11 cells, the dots 3 and the bracket 1. With a width of 36, 24 letters
        // still fit whole, while 25 are cut to 21 and the dots. A width under 15 would make this
        // unsigned subtraction wrap.
        note.append(typed, 0, width - before.size() - cut.size() - 1).append(cut);
    }
    return note + ')';
}

} // namespace

void clearAnswerPlace(Console& console) {
    // Row by row: a print longer than the rest of its row would begin on the next one.
    int row = ANSWER_ROW;
    int column = ANSWER_COLUMN;
    for (std::size_t left = EditedLine::MAX_LENGTH; left > 0; ++row, column = 1) {
        const auto width = std::min(left, static_cast<std::size_t>(SCREEN_COLUMNS + 1 - column));
        console.moveCursor(row, column);
        console.print(std::string(width, ' '), PrintEnd::Stay);
        left -= width;
    }
    console.moveCursor(ANSWER_ROW, ANSWER_COLUMN);
}

void showAnswerWord(Console& console, const std::string& expected) {
    clearAnswerPlace(console);
    console.print(expected, PrintEnd::Stay);
}

// Draws the revealed answer without waiting for a key; revealAnswer adds the wait.
void showRevealed(Console& console, const std::string& expected, std::string_view why,
                  const std::string& typed) {
    console.moveCursor(24, 1);
    console.setColour(colour::BROWN);
    console.print(why, PrintEnd::Stay);
    for (int frequency : {80, 60, 40}) {
        console.tone(frequency, 40);
    }
    console.moveCursor(11, 27);
    console.print("is", PrintEnd::Stay);
    console.setColour(colour::LIGHT_GREY);
    showAnswerWord(console, expected);
    // Comes after showAnswerWord, whose blanking could otherwise wipe the note. A 16-letter word
    // fills columns 25 to 40, so a gap remains before column 45.
    if (!typed.empty()) {
        constexpr int TYPED_COLUMN = 45; // beside the right word, which has at most 16 letters
        console.moveCursor(ANSWER_ROW, TYPED_COLUMN);
        console.setColour(colour::BROWN);
        console.print(typedNote(typed, SCREEN_COLUMNS + 1 - TYPED_COLUMN), PrintEnd::Stay);
    }
    console.setColour(colour::LIGHT_BLUE);
}

void revealAnswer(Console& console, const std::string& expected, std::string_view why,
                  const std::string& typed) {
    showRevealed(console, expected, why, typed);
    console.waitForKey();
}

namespace {

void praise(Tutor& tutor, DrillWord& word, const std::string& expected) {
    Console& console = tutor.console;
    console.setColour(colour::LIGHT_GREY, colour::BLACK);
    showAnswerWord(console, expected); // the stored form replaces the typed
    console.moveCursor(24, 1);
    console.setColour(colour::BLINKING_WHITE);
    console.print("Correct!  ", PrintEnd::Stay); // its blanks cover the end of "Try again!"
    for (int twice = 0; twice < 2; ++twice) {
        console.tone(2500, 40);
        console.tone(40, 40);
    }
    console.setColour(colour::LIGHT_BLUE);
    ++tutor.rightAnswers;
    // The last question of a block needs no pause, because the prompt for more words follows it.
    if (tutor.blockCount < QUESTIONS_PER_BLOCK - 1) {
        console.pause(1);
    }
    // From now on pickWord passes over this word, unless all its draws miss.
    ++word.rightCount;
}

// Asks one question, and keeps it as a review of its card.
void askQuestion(Tutor& tutor, DrillReviews& reviews) {
    Console& console = tutor.console;
    console.setColour(colour::LIGHT_BLUE);
    ++tutor.questionsAsked;
    console.clearScreen();

    const auto direction = static_cast<Direction>(1 + randomBelow(tutor, 2));
    DrillWord& word = pickWord(tutor);
    showQuestionLine(console, direction, word);
    const bool turkishShown = direction == Direction::TurkishShown;

    console.moveCursor(10, 25);
    console.setColour(colour::MAGENTA);
    console.print(turkishShown ? word.turkish : word.english);
    const Language shown = turkishShown ? Language::Turkish : Language::English;
    sayWord(tutor, turkishShown ? word.turkish : word.english, shown);
    const std::string expected = expectedAnswer(turkishShown ? word.english : word.turkish);

    // An empty answer reveals the word at once instead of granting the remaining tries.
    Grade grade = Grade::Again;
    for (int attempts = 0;;) {
        clearAnswerPlace(console);
        console.setColour(colour::LIGHT_GREY);
        const std::string answer = console.inputText(false);
        console.setColour(colour::LIGHT_BLUE);
        if (isRightAnswer(answer, expected, console.codePage())) {
            grade = gradeForAnswer(true, attempts);
            praise(tutor, word, expected);
            break;
        }
        if (answer.empty() || ++attempts >= MAX_ATTEMPTS) {
            sayWord(tutor, expected,
                    shown == Language::Turkish ? Language::English : Language::Turkish);
            revealAnswer(console, expected);
            break;
        }
        tryAgain(console);
    }
    reviews.record(word, direction, grade);
}

// Returns whether the user wants more words.
bool askForMore(Console& console) {
    // Prints at the cursor and in the colour that runDrill has just set. Keys other than Y and N
    // are ignored.
    console.print("More words? ");
    console.setColour(colour::LIGHT_BLUE);
    for (;;) {
        const std::string key = console.waitForKey();
        if (key == "Y" || key == "N") {
            return key == "Y";
        }
    }
}

} // namespace

void loadDrillWords(Tutor& tutor, std::string_view wantedLessons) {
    Console& console = tutor.console;
    DictionaryFile& dictionary = tutor.dictionary;
    tutor.drillWords.clear();
    console.setColour(colour::LIGHT_GREY);
    dictionary.readAt(1);
    // The record number also advances past words of other lessons, so it stays in step with
    // readNext and each word keeps its own place in the dictionary. Loading stops at the capacity,
    // leaving later matches out.
    for (std::int32_t record = 1; !dictionary.atEnd() && tutor.wordCount() < DRILL_CAPACITY;
         ++record) {
        const std::string_view lesson = dictionary.lessonText();
        if (takesLessonField(wantedLessons, lesson)) {
            console.moveCursor(24, 1);
            console.print("Loading lesson #", PrintEnd::Stay);
            // The trailing blanks cover what a longer lesson text left on the row.
            console.print(std::string(lesson) + std::string(20, ' '), PrintEnd::Stay);
            tutor.drillWords.push_back({std::string(dictionary.turkish()),
                                        std::string(dictionary.english()), std::string(lesson), 0,
                                        record});
        }
        dictionary.readNext();
    }
    console.setColour(colour::LIGHT_BLUE);
}

void runDrill(Tutor& tutor, std::string_view wantedLessons) {
    loadDrillWords(tutor, wantedLessons);
    if (tutor.wordCount() == 0) {
        return;
    }
    Console& console = tutor.console;
    DrillReviews reviews(tutor);
    if (reviews.refusal()) {
        showReviewMessage(console, *reviews.refusal());
        tutor.dictionary.close();
        return;
    }
    reviews.tellIfNotKept();
    for (;;) {
        askQuestion(tutor, reviews);
        console.moveCursor(20, 1);
        console.setColour(colour::CYAN);
        if (tutor.blockCount < QUESTIONS_PER_BLOCK - 1) {
            ++tutor.blockCount;
            continue;
        }
        tutor.blockCount = 0;
        if (!askForMore(console)) {
            break;
        }
    }
    showScore(tutor, reviews.report());
    tutor.dictionary.close();
}

void showScore(Tutor& tutor, const std::vector<std::string>& afterScore) {
    Console& console = tutor.console;
    for (int feed = 0; feed < 7; ++feed) {
        console.print("");
    }
    console.setColour(colour::GREEN);
    console.print("Your score after ", PrintEnd::Stay);
    console.printNumber(tutor.questionsAsked, PrintEnd::Stay);
    console.print(" questions is:");
    console.print("");
    console.setColour(colour::LIGHT_RED);
    console.pause(2);
    // Both totals are only added to here, never reset; after runDrill at least one question has
    // been asked.
    const int percentage = scorePercentage(tutor.rightAnswers, tutor.questionsAsked);
    console.printFormatted(percentage, "% correct", gradeText(percentage));
    for (const std::string& line : afterScore) {
        console.print(line);
    }
    // A key that cut the pause short was pressed before the grade stood on the screen: it
    // must not also end the score, or the grade would never be seen.
    console.discardTypedKeys();
    console.waitForKey();
}
