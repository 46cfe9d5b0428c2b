// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The results dialog of the desktop layer, with a table of the caller's own: it right-aligns
// the columns its caller calls numbers, wherever they stand, and no others.
#include "desktop/ResultsDialog.h"

#include "app/ResultsFile.h"
#include "app/ResultsReport.h"
#include "desktop/ResultsChart.h"
#include "pm/Pm.h"
#include "tests/WindowTestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(ResultsDialog, rightAlignsExactlyTheColumnsItsCallerCallsNumbers) {
    const HAB hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    ResultsView view;
    view.Columns = {{.Title = "Count", .Number = true},
                    {.Title = "Name"},
                    {.Title = "Note"},
                    {.Title = "Share", .Number = true}};
    view.Rows = {{"12", "apple", "red", "0.5"}, {"3", "pear"}};
    view.Charts = {{"count", "Count", "count", {{"Count", {{1.8e9, 12}, {1.8e9 + 86400, 3}}}}}};
    std::vector<bool> rightAligned;
    QStringList secondRow;
    DialogHandler handler([&](QWidget* dialog) {
        if (auto* table = dialog->findChild<QTableWidget*>("ResultsTable"))
            for (int column = 0; column < table->columnCount(); ++column) {
                rightAligned.push_back(table->item(0, column)->textAlignment() & Qt::AlignRight);
                secondRow << table->item(1, column)->text();
            }
        static_cast<QDialog*>(dialog)->reject();
    });
    WinResultsDialog(0, view);
    EXPECT_EQ(handler.Handled, 1);
    EXPECT_EQ(rightAligned, std::vector<bool>({true, false, false, true}));
    // A short row leaves its last cells empty.
    EXPECT_EQ(secondRow, QStringList({"3", "pear", "", ""}));
    WinTerminate(hab);
}

// Every column of the game's own table is in view at the dialog's first size.
TEST(ResultsDialog, theTableOfLastGamesFitsWithoutScrollingSideways) {
    const HAB hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    std::vector<GameResult> results;
    for (int day = 10; day < 30; ++day) {
        GameResult result;
        result.When = "2026-12-" + std::to_string(day) + " 10:20:00";
        result.Difficulty = day % 2 ? 300 : 1400;
        result.WordList = "/usr/share/games/klavirun/PROGRAMMING.DAT";
        result.Missed = 15;
        result.Right = 40 + day;
        result.Wpm = 123.4;
        result.CorrectWpm = 111.1;
        result.Accuracy = 99.5;
        result.StandardWpm = 123.4;
        result.Practice = day % 3 == 0;
        results.push_back(result);
    }
    bool fits = false;
    DialogHandler handler([&](QWidget* dialog) {
        auto* table = dialog->findChild<QTableWidget*>("ResultsTable");
        if (auto* tabs = dialog->findChild<QTabWidget*>(); tabs && table) {
            tabs->setCurrentWidget(table);
            QCoreApplication::processEvents();
            fits = table->horizontalHeader()->length() <= table->viewport()->width();
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    WinResultsDialog(0, MakeResultsView(results));
    EXPECT_EQ(handler.Handled, 1);
    EXPECT_TRUE(fits);
    WinTerminate(hab);
}

// The pointer resting on a point shows its series, value and time; away from every point, nothing.
TEST(ResultsChart, hoverShowsTheValueOfThePointUnderThePointer) {
    const ChartView view{"count", "Count", "count", {{"Easy", {{1.8e9, 12}, {1.8e9 + 86400, 3}}}}};
    desktop::ResultsChart chart(view, "");
    chart.resize(600, 400);
    QStringList seen;
    for (int y = 0; y < chart.height(); y += 2)
        for (int x = 0; x < chart.width(); x += 2)
            if (const QString hover = chart.HoverAt({x, y});
                !hover.isEmpty() && !seen.contains(hover))
                seen << hover;
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].startsWith("Easy: 12.0\n")) << seen[0].toStdString();
    EXPECT_TRUE(seen[1].startsWith("Easy: 3.0\n")) << seen[1].toStdString();
    EXPECT_EQ(chart.HoverAt({1, 1}), "");
}

// The height a series' line spans over the right half of the chart: the rows holding its colour
// at full strength.
int LineSpan(std::size_t games) {
    ChartView view{"wpm", "WPM", "wpm", {{"Easy", {}}}};
    view.Series[0].Colour = 0xD13B3B;
    for (std::size_t i = 0; i < games; ++i) // 0 and 20 by turns, a day apart
        view.Series[0].Points.push_back(
            {1.8e9 + 86400.0 * static_cast<double>(i), i % 2 ? 20.0 : 0.0});
    desktop::ResultsChart chart(view, "");
    chart.resize(600, 400);
    const QImage image = chart.grab().toImage();
    int top = image.height();
    int bottom = 0;
    for (int y = 0; y < image.height() - 80; ++y) // above the legend
        for (int x = image.width() / 2; x < image.width() - 80; ++x)
            if (image.pixel(x, y) == qRgb(0xD1, 0x3B, 0x3B)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top;
}

// Many games zigzag into a solid band; past AverageFrom the line is their moving average, flat
// here, over the games drawn faintly.
TEST(ResultsChart, manyGamesAreDrawnAsAMovingAverage) {
    EXPECT_GT(LineSpan(desktop::ResultsChart::AverageFrom), 100);
    EXPECT_LT(LineSpan(10 * desktop::ResultsChart::AverageFrom), 10);
}

} // namespace
