// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/ResultsDialog.h"

#include "desktop/KeysTab.h"
#include "desktop/QtText.h"
#include "desktop/ResultsChart.h"
#include "pm/PmDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using desktop::Text;

// Columns fixes the width of the table: a row with fewer cells is filled up with empty ones, and
// cells beyond the last column are not shown. The table has no parent until the caller puts it in
// a tab, which then owns it.
QWidget* MakeTable(const ResultsView& view) {
    auto* table =
        new QTableWidget(static_cast<int>(view.Rows.size()), static_cast<int>(view.Columns.size()));
    table->setObjectName(QStringLiteral("ResultsTable"));
    // A title of two words takes two lines, so that a column is no wider than its figures.
    QStringList headers;
    for (const ResultsColumn& column : view.Columns)
        headers << Text(column.Title).replace(QLatin1Char(' '), QLatin1Char('\n'));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    // The row height follows the font: letters 16 pixels high give rows of 22.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto& cells = view.Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < table->columnCount(); ++column) {
            const auto index = static_cast<std::size_t>(column);
            auto* item =
                new QTableWidgetItem(index < cells.size() ? Text(cells[index]) : QString());
            if (view.Columns[index].Number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const auto rowIndex = static_cast<std::size_t>(row);
            // Tips may have fewer rows than Rows, or a row fewer entries than there are columns,
            // so both indexes are checked before use.
            if (rowIndex < view.Tips.size() && index < view.Tips[rowIndex].size())
                item->setToolTip(Text(view.Tips[rowIndex][index]));
            table->setItem(row, column, item);
        }
    }
    // Widths are measured from the headers and cells, so this has to come after both are filled
    // in.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setTextElideMode(Qt::ElideMiddle);
    // Makes the table's size hint cover its columns, which WinResultsDialog relies on when it
    // works out its width from the layout.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return table;
}

// One chart a figure, and the choice between them above.
QWidget* MakeCharts(const ResultsView& view) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* charts = new QStackedWidget;
    charts->setObjectName(QStringLiteral("Charts"));
    auto* choice = new QComboBox;
    choice->setObjectName(QStringLiteral("ChartChoice"));
    // Each pass adds one page and one entry, so the index of an entry is also the index of its
    // chart. The connection below depends on that: skipping one of the two would show the wrong
    // chart.
    for (const ChartView& chart : view.Charts) {
        charts->addWidget(new desktop::ResultsChart(chart, view.SecondAxisTitle));
        choice->addItem(Text(chart.Name));
    }
    // Connecting after the loop misses nothing, because the first entry and the first page are
    // both current already.
    QObject::connect(choice, &QComboBox::currentIndexChanged, charts,
                     &QStackedWidget::setCurrentIndex);
    auto* label = new QLabel(Text(view.ChartChoiceLabel));
    label->setBuddy(choice);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(choice);
    row->addStretch();
    column->addLayout(row);
    column->addWidget(charts, 1);
    return page;
}

} // namespace

int WinResultsDialog(HWND owner, const ResultsView& view) {
    // Starts as the layout the caller asked for, which is therefore the result when no application
    // is running or no Keys tab is made.
    int chosenLayout = view.Keys.Layout;
    if (!QApplication::instance())
        return chosenLayout;
    QWidget* parent = WinDialogParent(owner);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("WinResultsDialog"));
    dialog.setWindowTitle(Text(view.Title));
    auto* layout = new QVBoxLayout(&dialog);
    // Without rows there are no tabs at all, even when the view has charts or keyboard layouts.
    if (view.Rows.empty()) {
        auto* empty = new QLabel(Text(view.EmptyText));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        layout->addWidget(empty);
    } else {
        auto* tabs = new QTabWidget;
        tabs->addTab(MakeCharts(view), Text(view.ChartTab));
        tabs->addTab(MakeTable(view), Text(view.TableTab));
        if (!view.Keys.Layouts.empty())
            tabs->addTab(desktop::MakeKeysTab(view.Keys, chosenLayout), Text(view.Keys.Tab));
        layout->addWidget(tabs);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so the button box emits rejected for it and never accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Room for the keyboard of the Keys tab and every column of the table, with the scroll bar
    // the rows need, as far as the screen allows.
    QSize size = parent ? parent->size().expandedTo(QSize(680, 520)) : QSize(720, 540);
    const int scrollBar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The hint is complete only now that every widget is in the layout. With a width of 720, a
    // hint of 900 and a scroll bar of 15, the dialog becomes 915 wide.
    size.setWidth(std::max(size.width(), layout->sizeHint().width() + scrollBar));
    // Comes last so that the screen wins over the hint: 915 on a screen with 800 available becomes
    // 800. Without a screen there is no limit, and the height is not limited here.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size.setWidth(std::min(size.width(), screen->availableGeometry().width()));
    dialog.resize(size);
    WinRunDialog(owner, dialog);
    // Read after the dialog has run, not before.
    return chosenLayout;
}
