// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/ResultsChart.h"

#include "desktop/ChartTime.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// Markers help while there are few games; with hundreds they would hide the line.
constexpr std::size_t MarkerLimit = 40;
// Both ends of the axis get a tick, so five ticks make four intervals; PaintTimeTicks divides by
// this number less one, so it must be at least 2.
constexpr int TimeTicks = 5;

// A step of 1, 2 or 5 times a power of ten that gives at most six steps up to top.
double NiceStep(double top) {
    // For a top of 84, steps of 1, 2, 5 and 10 give 84, 42, 16.8 and 8.4 intervals, all too many;
    // 20 gives 4.2 and is taken. The loop ends because scale grows tenfold each round, which needs
    // a finite top.
    double scale = 1;
    while (true) {
        for (const double step : {1.0, 2.0, 5.0})
            if (top / (step * scale) <= 6)
                return step * scale;
        scale *= 10;
    }
}

// The mean of each point and the AverageGames - 1 before it; the first points average what
// there is.
std::vector<ChartPoint> MovingAverage(const std::vector<ChartPoint>& points) {
    // A running sum takes in each new value and drops the one that leaves the window, so the
    // points are gone through once. With a window of two games, values of 10, 20 and 60 would give
    // 10, 15 and 40. Each mean keeps the time of its newest game.
    std::vector<ChartPoint> averaged;
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        sum += points[i].Value;
        if (i >= ResultsChart::AverageGames)
            sum -= points[i - ResultsChart::AverageGames].Value;
        const std::size_t count = std::min(i + 1, ResultsChart::AverageGames);
        averaged.push_back({points[i].Time, sum / static_cast<double>(count)});
    }
    return averaged;
}

// Colour is read as 0xRRGGBB; fromRgb ignores any alpha bits, so the colour is opaque.
QColor ColourOf(const ChartSeries& series) {
    return QColor::fromRgb(static_cast<QRgb>(series.Colour));
}

} // namespace

// Both axis ranges are worked out once, here, and PlaceOf() uses them for everything drawn. The
// time range covers every series, the value range only those on the left axis, since the second
// axis has a fixed scale.
ResultsChart::ResultsChart(const ChartView& chart, const std::string& secondAxisTitle)
    : title_(QString::fromStdString(chart.Title)),
      valueAxisTitle_(QString::fromStdString(chart.ValueAxisTitle)),
      secondAxisTitle_(QString::fromStdString(secondAxisTitle)), series_(chart.Series) {
    setObjectName(QStringLiteral("ResultsChart"));
    setMinimumSize(320, 200);
    setMouseTracking(true);
    bool any = false;
    double top = 0;
    for (const ChartSeries& series : series_)
        for (const ChartPoint& point : series.Points) {
            // The first point sets both ends of the range, so the members' starting values do not
            // stretch it.
            firstTime_ = any ? std::min(firstTime_, point.Time) : point.Time;
            lastTime_ = any ? std::max(lastTime_, point.Time) : point.Time;
            if (!series.SecondAxis)
                top = std::max(top, point.Value);
            any = true;
        }
    // The margins also keep the ends apart when there is a single game; PlaceOf() divides by their
    // distance.
    const TimeSpan span = ChartTimeSpan(firstTime_, lastTime_);
    firstTime_ = span.First;
    lastTime_ = span.Last;
    // Leaves 5 percent of headroom, then rounds up to a whole step: a best value of 80 gives 84, a
    // step of 20 and a top of 100. The floor of 10 keeps the top above zero when all values are 0;
    // the step is then 2.
    valueStep_ = NiceStep(std::max(10.0, top * 1.05));
    topValue_ = std::ceil(std::max(10.0, top * 1.05) / valueStep_) * valueStep_;
}

QStringList ResultsChart::SeriesNames() const {
    QStringList names;
    for (const ChartSeries& series : series_)
        names << QString::fromStdString(series.Name);
    return names;
}

// Worked out anew from the widget's size and font on each call, so painting and hovering agree
// after a resize. Two text lines are kept free above for the title, and three below for the time
// labels and the legend.
QRect ResultsChart::Plot() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    // Room on the right for half of the last date label, which is centred on the plot's edge.
    const int halfLabel = metrics.horizontalAdvance(QStringLiteral("00 May 0000")) / 2 + 4;
    const bool secondAxis = HasSecondAxis();
    const int axisRoom = AxisRoom();
    return rect().adjusted(axisRoom, line * 2,
                           -(secondAxis ? std::max(axisRoom, halfLabel) : halfLabel),
                           -line * 3 - 8);
}

// Screen y grows downwards, so the value's share of the height is taken off the bottom. On the
// second axis, always 0 to 100, a value of 25 in a plot 400 pixels high lies 100 pixels above the
// bottom.
QPointF ResultsChart::PlaceOf(const ChartPoint& point, bool secondAxis, const QRect& plot) const {
    return QPointF(plot.left() +
                       (point.Time - firstTime_) / (lastTime_ - firstTime_) * plot.width(),
                   plot.bottom() - point.Value / (secondAxis ? 100.0 : topValue_) * plot.height());
}

// Finds the game nearest to the mouse, less than 6 pixels away; of two at the same distance the
// first met wins. It measures to the games themselves, not to the averaged line, so the text gives
// a real result. The time shown is local.
QString ResultsChart::HoverAt(QPoint at) const {
    const QRect plot = Plot();
    constexpr double Near = 6;
    double nearest = Near;
    QString hover;
    for (const ChartSeries& series : series_)
        for (const ChartPoint& point : series.Points) {
            const QPointF place = PlaceOf(point, series.SecondAxis, plot);
            const double distance = std::hypot(place.x() - at.x(), place.y() - at.y());
            if (distance < nearest) {
                nearest = distance;
                const QDateTime when =
                    QDateTime::fromSecsSinceEpoch(static_cast<qint64>(point.Time));
                hover = QStringLiteral("%1: %2\n%3")
                            .arg(QString::fromStdString(series.Name))
                            .arg(point.Value, 0, 'f', 1)
                            .arg(when.toString(QStringLiteral("d MMM yyyy hh:mm")));
            }
        }
    return hover;
}

bool ResultsChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString hover = HoverAt(help->pos());
        // An empty text means no game is near, and the tip of an earlier one is taken down.
        if (hover.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hover, this);
        return true;
    }
    return QWidget::event(event);
}

void ResultsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRect plot = Plot();
    // In a widget this small the axes and titles leave no room to draw in, so only the background
    // is painted.
    if (plot.width() < 10 || plot.height() < 10)
        return;
    // The order sets what covers what: the grid comes first, then the frame, and the series last
    // so that their lines stay on top.
    PaintTitles(painter, plot);
    PaintValueAxis(painter, plot);
    if (HasSecondAxis())
        PaintSecondAxis(painter, plot);
    PaintTimeTicks(painter, plot);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);

    const int line = QFontMetrics(font()).height();
    // The time labels take one line from 4 pixels below the plot, so the legend starts 8 pixels
    // under them.
    QPoint legend(plot.left(), plot.bottom() + line + 12);
    for (const ChartSeries& series : series_) {
        PaintSeries(painter, series, plot);
        // Each entry returns its width, which moves the next one to the right; all stand in a
        // single row.
        legend.rx() += PaintLegendEntry(painter, series, legend);
    }
}

// Beside a vertical axis: its numbers of three digits and its title turned along it.
int ResultsChart::AxisRoom() const {
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(QStringLiteral("000")) + metrics.height() + 12;
}

bool ResultsChart::HasSecondAxis() const {
    return std::any_of(series_.begin(), series_.end(),
                       [](const ChartSeries& s) { return s.SecondAxis; });
}

QColor ResultsChart::GridColour() const {
    return palette().color(QPalette::Mid).lighter(130);
}

// The chart's title above the plot, and the value axis's title turned along its left side.
void ResultsChart::PaintTitles(QPainter& painter, const QRect& plot) const {
    const int line = QFontMetrics(font()).height();
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(0, 0, width(), line * 2), Qt::AlignCenter, title_);
    painter.save();
    // The origin moves to the middle of the title's place before the turn, so the rectangle is
    // centred on 0 and is as wide as the plot is high. Without restore() all later painting would
    // be turned too.
    painter.translate(line / 2 + 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
                     valueAxisTitle_);
    painter.restore();
}

void ResultsChart::PaintValueAxis(QPainter& painter, const QRect& plot) const {
    const int line = QFontMetrics(font()).height();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = GridColour();
    // The limit lies half a step above the top, so that rounding errors in the repeated addition
    // cannot lose the topmost line. With a top of 100 and a step of 20 the loop runs up to 100 and
    // stops at 120.
    for (double value = 0; value <= topValue_ + valueStep_ / 2; value += valueStep_) {
        const int y = static_cast<int>(std::lround(PlaceOf({firstTime_, value}, false, plot).y()));
        painter.setPen(grid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - line / 2, plot.left() - 6, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 0));
    }
}

// The scale of 0 to 100 on the right, and its title turned along the right side.
void ResultsChart::PaintSecondAxis(QPainter& painter, const QRect& plot) const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const int axisRoom = AxisRoom();
    painter.setPen(palette().color(QPalette::Text));
    // Only numbers are drawn here, as the horizontal grid belongs to the left axis and its steps
    // may lie at other heights.
    for (int value = 0; value <= 100; value += 20) {
        const int y = static_cast<int>(
            std::lround(PlaceOf({firstTime_, static_cast<double>(value)}, true, plot).y()));
        painter.drawText(QRect(plot.right() + 6, y - line / 2, axisRoom, line),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(value));
    }
    painter.save();
    painter.translate(width() - line / 2 - 2, plot.center().y());
    // Turned the other way from the left title, so this one reads downwards.
    painter.rotate(90);
    painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
                     secondAxisTitle_);
    painter.restore();
}

// Evenly spaced times under the plot, each with its grid line, labelled as finely as the span
// asks.
void ResultsChart::PaintTimeTicks(QPainter& painter, const QRect& plot) const {
    const int line = QFontMetrics(font()).height();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = GridColour();
    const TimeLabel labels = TimeLabelFor({firstTime_, lastTime_});
    const QString labelFormat = labels == TimeLabel::Clock ? QStringLiteral("d MMM hh:mm")
                                : labels == TimeLabel::Day ? QStringLiteral("d MMM yyyy")
                                                           : QStringLiteral("MMM yyyy");
    for (int tick = 0; tick < TimeTicks; ++tick) {
        // For a span of eight hours the ticks fall at 0, 2, 4, 6 and 8 hours from its start; they
        // need not fall on round times.
        const double time = firstTime_ + (lastTime_ - firstTime_) * tick / (TimeTicks - 1);
        const int x = static_cast<int>(std::lround(PlaceOf({time, 0}, false, plot).x()));
        painter.setPen(grid);
        painter.drawLine(x, plot.top(), x, plot.bottom());
        const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time));
        const QString label = when.toString(labelFormat);
        painter.setPen(text);
        painter.drawText(QRect(x - 60, plot.bottom() + 4, 120, line), Qt::AlignCenter, label);
    }
}

// The second axis goes before Dotted, so a dotted series on that axis is dashed. The plot and the
// legend both ask here, which keeps their strokes alike.
Qt::PenStyle ResultsChart::StyleOf(const ChartSeries& series) {
    return series.SecondAxis ? Qt::DashLine : series.Dotted ? Qt::DotLine : Qt::SolidLine;
}

void ResultsChart::PaintSeries(QPainter& painter, const ChartSeries& series,
                               const QRect& plot) const {
    const QColor colour = ColourOf(series);
    const bool averaged = series.Points.size() > AverageFrom;
    if (averaged) {
        // Every game as a faint dot, and the trend over them as the line.
        QColor faint = colour;
        faint.setAlphaF(0.35f);
        painter.setPen(QPen(faint, 2));
        for (const ChartPoint& point : series.Points)
            painter.drawPoint(PlaceOf(point, series.SecondAxis, plot));
    }
    // The averaged points have the same times as the games, so pauses break the trend line at the
    // same places as they would the plain one.
    const std::vector<ChartPoint> drawn = averaged ? MovingAverage(series.Points) : series.Points;
    QPainterPath path;
    for (std::size_t p = 0; p < drawn.size(); ++p) {
        const QPointF at = PlaceOf(drawn[p], series.SecondAxis, plot);
        // After a long pause the line starts afresh: the games did not go on meanwhile.
        if (p == 0 || BreaksLine(drawn[p - 1].Time, drawn[p].Time))
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    painter.setPen(QPen(colour, 2, StyleOf(series)));
    // The markers of the series painted before may have left a brush set, and drawPath() would
    // then fill the area under the line.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Markers stand on the games' own values, even where the line is an average.
    if (series.Points.size() <= MarkerLimit) {
        // Rings for the dotted series, discs for the solid ones.
        painter.setPen(QPen(colour, 2));
        painter.setBrush(series.Dotted ? palette().base() : QBrush(colour));
        for (const ChartPoint& point : series.Points)
            painter.drawEllipse(PlaceOf(point, series.SecondAxis, plot), 3, 3);
    }
}

// A stroke of the series' line and its name at the given place; gives the width taken.
int ResultsChart::PaintLegendEntry(QPainter& painter, const ChartSeries& series, QPoint at) const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const QString name = QString::fromStdString(series.Name);
    painter.setPen(QPen(ColourOf(series), 2, StyleOf(series)));
    painter.drawLine(at.x(), at.y() + line / 2, at.x() + line, at.y() + line / 2);
    painter.setPen(palette().color(QPalette::Text));
    // Text drawn at a point sits with its baseline there, so the ascent is added to put its top at
    // at.y().
    painter.drawText(QPoint(at.x() + line + 4, at.y() + metrics.ascent()), name);
    // The stroke, a gap of 4, the name, and one more line height as space before the next entry:
    // with a line of 16 and a name of 50 that is 86.
    return line * 2 + 4 + metrics.horizontalAdvance(name);
}

} // namespace desktop
