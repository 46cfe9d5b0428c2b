/*
 * Shows results in a modal dialog, as a line chart over time and a table on two tabs, or as a
 * single text when there are no rows. WinResultsDialog builds the widgets from the view, runs the
 * dialog and returns after it closes, so the view is only read during the call. The chart and
 * table builders return widgets without a parent, which the tab widget then takes over. Focus is
 * taken from the owner before the dialog runs and given back afterwards if its window is still
 * visible.
 */
#include "ResultsDialog.h"

#include "PmInternal.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

using namespace pm;

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Markers help while there are few games; with hundreds they would hide the line.
constexpr qsizetype MarkerLimit = 40;

QWidget* MakeChart(const ResultsView& view) {
    auto* chart = new QChart;
    chart->setTitle(Text(view.ChartTitle));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The dialog is small: the chart's own frame and margins would take a fifth of it.
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* timeAxis = new QDateTimeAxis;
    auto* valueAxis = new QValueAxis;
    // Both axes join the chart before the loop, because a series can attach only to axes its chart
    // already has.
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    valueAxis->setTitleText(Text(view.ValueAxisTitle));
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    // The limits start inverted, so the first point sets both, and first > last afterwards means
    // that there was no point at all.
    double first = HUGE_VAL, last = -HUGE_VAL, top = 0;
    for (const ChartSeries& data : view.Series) {
        auto* series = new QLineSeries;
        series->setName(Text(data.Name));
        for (const ChartPoint& point : data.Points) {
            // Points carry seconds since the epoch, while QDateTimeAxis counts in milliseconds.
            series->append(point.Time * 1000.0, point.Value);
            first = std::min(first, point.Time);
            last = std::max(last, point.Time);
            top = std::max(top, point.Value);
        }
        series->setPointsVisible(series->count() <= MarkerLimit);
        // The series has to be in the chart before it can attach to the axes. The chart owns it
        // from here on.
        chart->addSeries(series);
        series->attachAxis(timeAxis);
        series->attachAxis(valueAxis);
    }
    if (first > last)
        first = last = 0;
    // A day on each side keeps a single game, or games of one day, off the chart's edges.
    const bool oneDay = last - first < 86400;
    // The margin is 43200 s, half a day: a single game at noon gets an axis from midnight to
    // midnight. Without points the range lies around the epoch, as infinite limits could not be
    // converted to qint64.
    timeAxis->setRange(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(first) - 43200),
                       QDateTime::fromSecsSinceEpoch(static_cast<qint64>(last) + 43200));
    timeAxis->setFormat(oneDay ? QStringLiteral("d MMM hh:mm") : QStringLiteral("d MMM yyyy"));
    timeAxis->setTickCount(5);
    // Leaves about a tenth of headroom and rounds up to a multiple of 5: a top of 72 gives 79.2,
    // then 80. The floor of 10 keeps a chart of zeros from having an empty range. applyNiceNumbers
    // may then adjust the range to round ticks.
    valueAxis->setRange(0, std::max(10.0, std::ceil(top * 1.1 / 5) * 5));
    valueAxis->applyNiceNumbers();
    auto* chartView = new QChartView(chart);
    chartView->setObjectName(QStringLiteral("ResultsChart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    return chartView;
}

QWidget* MakeTable(const ResultsView& view) {
    auto* table =
        new QTableWidget(static_cast<int>(view.Rows.size()), static_cast<int>(view.Columns.size()));
    table->setObjectName(QStringLiteral("ResultsTable"));
    QStringList headers;
    for (const std::string& column : view.Columns)
        headers << Text(column);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    // The hidden vertical header still sets the height of the rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto& cells = view.Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < table->columnCount(); ++column) {
            const auto index = static_cast<std::size_t>(column);
            // A row may have fewer cells than there are columns; the rest stay blank, and surplus
            // cells are not shown.
            auto* item =
                new QTableWidgetItem(index < cells.size() ? Text(cells[index]) : QString());
            // The first two columns and the last keep the default alignment: of six columns, those
            // with index 2, 3 and 4 are aligned right.
            if (column > 1 && column + 1 < table->columnCount())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    // Widths are measured from the contents, so this comes after the cells are filled.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

void WinResultsDialog(HWND owner, const ResultsView& view) {
    if (!TheAnchor())
        return;
    QWidget* ownerWidget = PmWidget(owner);
    QWidget* parent = ownerWidget ? ownerWidget->window() : nullptr;
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("WinResultsDialog"));
    dialog.setWindowTitle(Text(view.Title));
    auto* layout = new QVBoxLayout(&dialog);
    // The rows alone decide: without them the chart is left out too, even if the view has series.
    if (view.Rows.empty()) {
        auto* empty = new QLabel(Text(view.EmptyText));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        layout->addWidget(empty);
    } else {
        auto* tabs = new QTabWidget;
        tabs->addTab(MakeChart(view), Text(view.ChartTab));
        tabs->addTab(MakeTable(view), Text(view.TableTab));
        layout->addWidget(tabs);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so pressing it emits rejected, which ends exec below.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Takes the owner's size but at least 560 by 420, each side on its own: an owner of 800 by 400
    // gives 800 by 420.
    dialog.resize(parent ? parent->size().expandedTo(QSize(560, 420)) : QSize(640, 480));
    if (ownerWidget)
        ownerWidget->clearFocus();
    dialog.exec();
    if (parent && parent->isVisible()) {
        // The window is activated first, since a widget receives the keyboard focus only in an
        // active window.
        parent->activateWindow();
        if (ownerWidget)
            ownerWidget->setFocus(Qt::ActiveWindowFocusReason);
    }
}
