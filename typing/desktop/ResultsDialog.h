#pragma once

// A modal dialog that shows kept results: a chart of one figure over time, one line per
// series, and a table of rows. Its object name is "WinResultsDialog", for tests.
#include "PmTypes.h"

#include <string>
#include <vector>

struct ChartPoint {
    double Time = 0; // seconds since 1970, UTC
    double Value = 0;
};

struct ChartSeries {
    std::string Name;
    std::vector<ChartPoint> Points; // oldest first
};

struct ResultsColumn {
    std::string Title;
    bool Number = false; // right-aligned, so that the figures line up
};

struct ResultsView {
    std::string Title;
    std::string ChartTab;
    std::string ChartTitle;
    std::string ValueAxisTitle;
    std::vector<ChartSeries> Series;
    std::string TableTab;
    std::vector<ResultsColumn> Columns;
    std::vector<std::vector<std::string>> Rows; // as shown, top first
    std::string EmptyText;                      // shown instead when there are no rows
};

void WinResultsDialog(HWND owner, const ResultsView& view);
