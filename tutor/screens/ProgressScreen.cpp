// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/ProgressScreen.h"

#include "console/KeyCodes.h"
#include "review/DueQueue.h"
#include "screens/Colours.h"
#include "screens/ReviewMemory.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shows a table of review counts per lesson, a page at a time, with totals below. showProgress
// counts the whole deck once and steps through the result, so paging back to the file is not
// needed and the figures stay the same from page to page. showPage draws one page, waits for a key
// and tells by its result whether to go on.
constexpr int FIRST_ROW = 5;
constexpr int LESSONS_PER_PAGE = 16; // rows 5 to 20; the totals stand on row 22

// One row of the table in 77 columns: a label, four counts and the seven days.
std::string tableRow(const std::string& label, const LessonProgress& counts) {
    char row[96];
    // Six characters, then four counts of nine, bring at to 42; seven days of five end the row at
    // 77. Each later print starts on the closing zero of the one before.
    int at = std::snprintf(row, sizeof row, "%6s %8d %8d %8d %8d", label.c_str(), counts.fresh,
                           counts.learning, counts.known, counts.dueToday);
    for (const int due : counts.dueOnDay) {
        at += std::snprintf(row + at, sizeof row - static_cast<std::size_t>(at), "%5d", due);
    }
    return row;
}

// The lesson number is not summed, as the caller labels the row itself. heldBack has no column in
// tableRow; showPage tells it on a line of its own.
LessonProgress total(const std::vector<LessonProgress>& lessons) {
    LessonProgress sum;
    for (const LessonProgress& lesson : lessons) {
        sum.fresh += lesson.fresh;
        sum.learning += lesson.learning;
        sum.known += lesson.known;
        sum.dueToday += lesson.dueToday;
        sum.heldBack += lesson.heldBack;
        for (std::size_t day = 0; day < sum.dueOnDay.size(); ++day) {
            sum.dueOnDay[day] += lesson.dueOnDay[day];
        }
    }
    return sum;
}

void showHeading(Console& console) {
    console.setColour(colour::LIGHT_BLUE);
    console.clearScreen();
    console.setColour(colour::CYAN);
    console.print("Progress of the spaced review: cards of each lesson, both directions");
    console.print("");
    console.setColour(colour::LIGHT_BLUE);
    console.print("                                   due   ---- due on the coming days ----");
    // Headings end where tableRow right-aligns its numbers, at columns 6, 15, 24, 33 and 42, then
    // every fifth; change both together.
    console.print("Lesson      New Learning    Known    today   +1   +2   +3   +4   +5   +6   +7");
}

// Returns false when the learner asked to go back.
bool showPage(Console& console, const std::vector<LessonProgress>& lessons, std::size_t first,
              bool last) {
    showHeading(console);
    console.setColour(colour::LIGHT_GREY);
    int row = FIRST_ROW;
    for (std::size_t i = first; i < lessons.size() && row < FIRST_ROW + LESSONS_PER_PAGE; ++i) {
        console.moveCursor(row++, 1);
        console.print(tableRow(std::to_string(lessons[i].lesson), lessons[i]));
    }
    console.moveCursor(22, 1);
    console.setColour(colour::LIGHT_CYAN);
    // Summed over all lessons, not just this page's, so the row is the same on every page.
    const LessonProgress all = total(lessons);
    console.print(tableRow("All", all));
    if (all.heldBack > 0) {
        // Due as well, but a review asks them on a later day than their pair's other direction.
        console.moveCursor(23, 1);
        console.setColour(colour::LIGHT_BLUE);
        console.print("and " + std::to_string(all.heldBack) +
                          " due after their pair's other direction, on a later day",
                      PrintEnd::Stay);
    }
    console.moveCursor(24, 1);
    console.setColour(colour::LIGHT_BLUE);
    console.print(last ? "Known: stable for over 21 days. Press a key to go on"
                       : "More lessons follow: press a key, or Esc to go back",
                  PrintEnd::Stay);
    const std::string key = console.waitForKey();
    // The whole key is compared, so a longer key sequence does not count as Esc.
    return key != std::string(1, static_cast<char>(ESCAPE));
}

} // namespace

void showProgress(Tutor& tutor) {
    const std::optional<ReviewMemory> memory = openReviewMemory(tutor, LogUse::Consulting);
    if (!memory) {
        return;
    }
    const std::vector<LessonProgress> lessons =
        progressByLesson(memory->deck, tutor.reviewSettings, tutor.reviewDay().today());
    std::size_t first = 0;
    do {
        // With 16 lessons the first page is the last; with 17 a second page starts at index 16.
        // With none, one page shows just the totals.
        const bool last = first + LESSONS_PER_PAGE >= lessons.size();
        // showPage stands first so that the last page is still drawn before the loop ends.
        if (!showPage(tutor.console, lessons, first, last) || last) {
            return;
        }
        first += LESSONS_PER_PAGE;
    } while (first < lessons.size());
}
