// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsChart.h"

#include "ChartTime.h"

#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace desktop {
namespace {

constexpr std::array<QColor, 4> Colours{QColor(32, 159, 223), QColor(153, 202, 83),
                                        QColor(246, 166, 37), QColor(109, 95, 213)};
// Markers help while there are few games; with hundreds they would hide the line.
constexpr std::size_t MarkerLimit = 40;
constexpr int TimeTicks = 5;

// A step of 1, 2 or 5 times a power of ten that gives at most six steps up to top.
double NiceStep(double top) {
    double scale = 1;
    while (true) {
        for (const double step : {1.0, 2.0, 5.0})
            if (top / (step * scale) <= 6)
                return step * scale;
        scale *= 10;
    }
}

} // namespace

ResultsChart::ResultsChart(const ResultsView& view)
    : title_(QString::fromStdString(view.ChartTitle)),
      valueAxisTitle_(QString::fromStdString(view.ValueAxisTitle)),
      secondAxisTitle_(QString::fromStdString(view.SecondAxisTitle)), series_(view.Series) {
    setObjectName(QStringLiteral("ResultsChart"));
    setMinimumSize(320, 200);
    bool any = false;
    double top = 0;
    for (const ChartSeries& series : series_)
        for (const ChartPoint& point : series.Points) {
            firstTime_ = any ? std::min(firstTime_, point.Time) : point.Time;
            lastTime_ = any ? std::max(lastTime_, point.Time) : point.Time;
            if (!series.SecondAxis)
                top = std::max(top, point.Value);
            any = true;
        }
    const TimeSpan span = ChartTimeSpan(firstTime_, lastTime_);
    firstTime_ = span.First;
    lastTime_ = span.Last;
    valueStep_ = NiceStep(std::max(10.0, top * 1.05));
    topValue_ = std::ceil(std::max(10.0, top * 1.05) / valueStep_) * valueStep_;
}

QStringList ResultsChart::SeriesNames() const {
    QStringList names;
    for (const ChartSeries& series : series_)
        names << QString::fromStdString(series.Name);
    return names;
}

void ResultsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    // Room on the right for half of the last date label, which is centred on the plot's edge.
    const int halfLabel = metrics.horizontalAdvance(QStringLiteral("00 May 0000")) / 2 + 4;
    const bool secondAxis = std::any_of(series_.begin(), series_.end(),
                                        [](const ChartSeries& s) { return s.SecondAxis; });
    const int axisRoom = metrics.horizontalAdvance(QStringLiteral("000")) + line + 12;
    const QRect plot =
        rect().adjusted(axisRoom, line * 2,
                        -(secondAxis ? std::max(axisRoom, halfLabel) : halfLabel), -line * 3 - 8);
    if (plot.width() < 10 || plot.height() < 10)
        return;
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid).lighter(130);

    painter.setPen(text);
    painter.drawText(QRect(0, 0, width(), line * 2), Qt::AlignCenter, title_);
    painter.save();
    painter.translate(line / 2 + 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
                     valueAxisTitle_);
    painter.restore();

    const auto xOf = [&](double time) {
        return plot.left() + (time - firstTime_) / (lastTime_ - firstTime_) * plot.width();
    };
    const auto yOf = [&](double value, bool second = false) {
        return plot.bottom() - value / (second ? 100.0 : topValue_) * plot.height();
    };

    for (double value = 0; value <= topValue_ + valueStep_ / 2; value += valueStep_) {
        const int y = static_cast<int>(std::lround(yOf(value)));
        painter.setPen(grid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - line / 2, plot.left() - 6, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 0));
    }
    if (secondAxis) {
        for (int value = 0; value <= 100; value += 20) {
            const int y = static_cast<int>(std::lround(yOf(value, true)));
            painter.drawText(QRect(plot.right() + 6, y - line / 2, axisRoom, line),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::number(value));
        }
        painter.save();
        painter.translate(width() - line / 2 - 2, plot.center().y());
        painter.rotate(90);
        painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
                         secondAxisTitle_);
        painter.restore();
    }
    const TimeLabel labels = TimeLabelFor({firstTime_, lastTime_});
    const QString labelFormat = labels == TimeLabel::Clock ? QStringLiteral("d MMM hh:mm")
                                : labels == TimeLabel::Day ? QStringLiteral("d MMM yyyy")
                                                           : QStringLiteral("MMM yyyy");
    for (int tick = 0; tick < TimeTicks; ++tick) {
        const double time = firstTime_ + (lastTime_ - firstTime_) * tick / (TimeTicks - 1);
        const int x = static_cast<int>(std::lround(xOf(time)));
        painter.setPen(grid);
        painter.drawLine(x, plot.top(), x, plot.bottom());
        const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time));
        const QString label = when.toString(labelFormat);
        painter.setPen(text);
        painter.drawText(QRect(x - 60, plot.bottom() + 4, 120, line), Qt::AlignCenter, label);
    }
    painter.setPen(text);
    painter.drawRect(plot);

    int legendX = plot.left();
    const int legendY = plot.bottom() + line + 12;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const ChartSeries& series = series_[i];
        const QColor colour = Colours[i % Colours.size()];
        QPainterPath path;
        for (std::size_t p = 0; p < series.Points.size(); ++p) {
            const QPointF at(xOf(series.Points[p].Time),
                             yOf(series.Points[p].Value, series.SecondAxis));
            // After a long pause the line starts afresh: the games did not go on meanwhile.
            if (p == 0 || BreaksLine(series.Points[p - 1].Time, series.Points[p].Time))
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setPen(QPen(colour, 2, series.SecondAxis ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        if (series.Points.size() <= MarkerLimit) {
            painter.setPen(QPen(colour, 2));
            painter.setBrush(colour);
            for (const ChartPoint& point : series.Points)
                painter.drawEllipse(QPointF(xOf(point.Time), yOf(point.Value, series.SecondAxis)),
                                    3, 3);
        }
        const QString name = QString::fromStdString(series.Name);
        painter.fillRect(QRect(legendX, legendY + line / 4, line / 2, line / 2), colour);
        painter.setPen(text);
        painter.drawText(QPoint(legendX + line, legendY + metrics.ascent()), name);
        legendX += line * 2 + metrics.horizontalAdvance(name);
    }
}

} // namespace desktop
