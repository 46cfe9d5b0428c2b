// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A line chart of the results view's series over time, painted with QPainter: lighter to load
// than a charting library, which would lengthen every start-up of the game. Series of the second
// axis are drawn against a scale of 0 to 100 on the right.
#include "ResultsDialog.h"

#include <QWidget>

namespace desktop {

class ResultsChart : public QWidget {
public:
    explicit ResultsChart(const ResultsView& view);
    // The names of the series drawn, in legend order; for tests.
    QStringList SeriesNames() const;
    // The times at the edges of the plot, seconds since 1970; for tests.
    double FirstTime() const { return firstTime_; }
    double LastTime() const { return lastTime_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString valueAxisTitle_;
    QString secondAxisTitle_;
    std::vector<ChartSeries> series_;
    double firstTime_ = 0;
    double lastTime_ = 0;
    double topValue_ = 10;
    double valueStep_ = 2;
};

} // namespace desktop
