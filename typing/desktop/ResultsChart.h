// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A line chart of one figure's series over time, painted with QPainter: lighter to load than a
// charting library, which would lengthen every start-up of the game. Series of the second axis
// are drawn against a scale of 0 to 100 on the right. A series of many games is drawn as a
// moving average over faint points, and the pointer resting on a point shows its value.
#include "desktop/ResultsDialog.h"

#include <QPainter>
#include <QWidget>

namespace desktop {

class ResultsChart : public QWidget {
public:
    // Above this many points a series shows the mean of the last AverageGames games.
    static constexpr std::size_t AverageFrom = 60;
    static constexpr std::size_t AverageGames = 20;

    ResultsChart(const ChartView& chart, const std::string& secondAxisTitle);
    // The names of the series drawn, in legend order; for tests.
    QStringList SeriesNames() const;
    // What the pointer resting at this point of the widget shows; empty away from every point.
    QString HoverAt(QPoint at) const;
    // The times at the edges of the plot, seconds since 1970; for tests.
    double FirstTime() const { return firstTime_; }
    double LastTime() const { return lastTime_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect Plot() const;
    QPointF PlaceOf(const ChartPoint& point, bool secondAxis, const QRect& plot) const;
    bool HasSecondAxis() const;
    int AxisRoom() const;
    QColor GridColour() const;
    static Qt::PenStyle StyleOf(const ChartSeries& series);

    // The steps of paintEvent, in the order they paint.
    void PaintTitles(QPainter& painter, const QRect& plot) const;
    void PaintValueAxis(QPainter& painter, const QRect& plot) const;
    void PaintSecondAxis(QPainter& painter, const QRect& plot) const;
    void PaintTimeTicks(QPainter& painter, const QRect& plot) const;
    void PaintSeries(QPainter& painter, const ChartSeries& series, const QRect& plot) const;
    int PaintLegendEntry(QPainter& painter, const ChartSeries& series, QPoint at) const;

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
