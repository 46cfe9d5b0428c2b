// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A modal dialog in which the player picks what a dictionary of word pairs plays: every lesson
// or the ones ticked, a mode and a code page. It knows only the texts it shows. Its object name
// is "WinLessonsDialog", for tests.
#include "pm/PmTypes.h"

#include <optional>
#include <string>
#include <vector>

struct LessonsView {
    std::string Title;
    std::string EveryLesson;          // the check box that takes every lesson
    bool Every = true;                // the list is greyed while it is checked
    std::vector<std::string> Lessons; // a line each
    std::vector<bool> Ticked;         // beside Lessons
    std::string ModeTitle;
    std::vector<std::string> Modes; // one choice each
    int Mode = 0;
    std::string CodePageTitle;
    std::vector<std::string> CodePages;
    int CodePage = 0;
};

struct LessonsPick {
    bool Every = true;
    std::vector<int> Ticked; // indexes of Lessons, ascending; meant only without Every
    int Mode = 0;
    int CodePage = 0;
};

// What the player picked, or nothing when the dialog was cancelled.
std::optional<LessonsPick> WinLessonsDialog(HWND owner, const LessonsView& view);
