// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The results dialog of the desktop layer, with a table of the caller's own: it right-aligns
// the columns its caller calls numbers, wherever they stand, and no others.
#include "ResultsDialog.h"

#include "Pm.h"
#include "WindowTestSupport.h"

#include <QDialog>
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
    view.Series = {{"Count", {{1.8e9, 12}, {1.8e9 + 86400, 3}}}};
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

} // namespace
