// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A modal dialog that shows kept results: a chart of a figure chosen over time, one line per
// series, a table of rows, and a keyboard coloured by the keys the player misses. Its object
// name is "WinResultsDialog", for tests.
#include "pm/PmTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct ChartPoint {
    double Time = 0; // seconds since 1970, UTC
    double Value = 0;
};

struct ChartSeries {
    std::string Name;
    std::vector<ChartPoint> Points;  // oldest first
    bool SecondAxis = false;         // drawn against the right-hand axis, 0 to 100, dashed
    std::uint32_t Colour = 0x209FDF; // 0xRRGGBB, the same for a series in every chart
    bool Dotted = false;             // told apart from the solid series of the same colour
};

// One figure's chart: the dialog offers a choice of them.
struct ChartView {
    std::string Name; // as the choice shows it
    std::string Title;
    std::string ValueAxisTitle;
    std::vector<ChartSeries> Series;
};

struct ResultsColumn {
    std::string Title;
    bool Number = false; // right-aligned, so that the figures line up
};

// One key of a keyboard drawn in the Keys tab.
struct KeyCap {
    std::string Label;
    double MissRate = -1; // 0 to 1; below 0 when the key was never meant
    double Slowness = -1; // 0 (the player's average pace) to 1 (twice as slow); below 0: untimed
    std::string Hover;    // its numbers, shown when the pointer rests on it
};

struct KeyboardView {
    std::string Name;
    std::vector<std::vector<KeyCap>> Rows; // the number row first
    std::vector<int> Indent;               // each row's start, in quarters of a key
};

struct KeysView {
    std::string Tab;
    std::string LayoutLabel;
    std::vector<KeyboardView> Layouts;
    int Layout = 0; // the one shown first
    std::string ColourLabel;
    std::vector<std::string> Colourings; // what colours the keys: misses first, then speed
    std::string LettersTitle;
    std::vector<std::vector<std::string>> WeakLetters; // columns: letter, misses, pace
    std::string PairsTitle;
    std::vector<std::vector<std::string>> WeakPairs;
    std::string Practising; // the letters practised now; empty while practice is off
    std::string Learning;   // the letters learnt and how far from the targets; empty while off
    std::string Advice;
    std::string EmptyText; // shown instead of the advice when there is none
};

struct ResultsView {
    std::string Title;
    std::string ChartTab;
    std::string ChartChoiceLabel;
    std::vector<ChartView> Charts; // the first shown first
    std::string SecondAxisTitle;   // the right-hand axis, when a series is drawn against it
    std::string TableTab;
    std::vector<ResultsColumn> Columns;
    std::vector<std::vector<std::string>> Rows; // as shown, top first
    std::vector<std::vector<std::string>> Tips; // beside Rows: shown on hover where not empty
    std::string EmptyText;                      // shown instead when there are no rows
    KeysView Keys;                              // a third tab when it has layouts
};

// Returns the keyboard layout shown in the Keys tab when the dialog closed.
int WinResultsDialog(HWND owner, const ResultsView& view);
