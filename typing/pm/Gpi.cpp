// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Presentation spaces and the text calls on them. A space made outside WM_PAINT measures but
// draws nothing, since Qt lets a widget be drawn only while it is being painted.
#include "pm/PmGpi.h"
#include "pm/PmInternal.h"
#include "pm/PmText.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstring>

struct PmPresSpace {
    HWND Window = 0;
    QPainter* Painter = nullptr;
    int Height = 0; // of the window, to turn y upwards into Qt's y downwards
    int Width = 0;
    LONG Color = CLR_NEUTRAL;
    LONG BackColor = CLR_BACKGROUND;
    LONG BackMix = BM_LEAVEALONE;
};

namespace pm {

QFont WindowFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace pm

using namespace pm;

namespace {

QColor ColorOf(LONG color) {
    switch (color) {
    case CLR_BACKGROUND:
    case CLR_WHITE:
        return Qt::white;
    case CLR_BLUE:
        return Qt::blue;
    case CLR_RED:
        return Qt::red;
    case CLR_GREEN:
        return Qt::green;
    case CLR_YELLOW:
        return Qt::yellow;
    default:
        return Qt::black;
    }
}

HPS MakeSpace(HWND hwnd, QPainter* painter) {
    QWidget* widget = PmWidget(hwnd);
    if (!widget)
        return nullptr;
    return new PmPresSpace{hwnd, painter, widget->height(), widget->width()};
}

} // namespace

HPS WinGetPS(HWND hwnd) {
    return MakeSpace(hwnd, nullptr);
}

BOOL WinReleasePS(HPS hps) {
    delete hps;
    return hps ? TRUE : FALSE;
}

HPS WinBeginPaint(HWND hwnd, HPS, RECTL* update) {
    const Window* window = Find(hwnd);
    if (!window)
        return nullptr;
    HPS hps = MakeSpace(hwnd, window->Painter);
    if (hps && update)
        *update = RECTL{0, 0, hps->Width, hps->Height};
    return hps;
}

BOOL WinEndPaint(HPS hps) {
    return WinReleasePS(hps);
}

BOOL GpiQueryFontMetrics(HPS hps, LONG byteCount, FONTMETRICS* metrics) {
    if (!hps || !metrics || byteCount <= 0)
        return FALSE;
    const QFont font = WindowFont();
    const QFontMetrics measure(font);
    FONTMETRICS result;
    result.lMaxBaselineExt = measure.ascent() + measure.descent();
    // The widest character of the 8-bit set that words are made of, not of the whole font,
    // whose rare wide signs would push every word far from the right edge.
    for (int code = 0x20; code <= 0xFF; ++code)
        if (code < 0x7F || code >= 0xA0)
            result.lMaxCharInc = std::max<LONG>(
                result.lMaxCharInc, measure.horizontalAdvance(QChar(static_cast<char16_t>(code))));
    std::memcpy(metrics, &result,
                std::min(static_cast<std::size_t>(byteCount), sizeof(FONTMETRICS)));
    return TRUE;
}

BOOL GpiErase(HPS hps) {
    if (!hps || !hps->Painter)
        return FALSE;
    hps->Painter->fillRect(QRect(0, 0, hps->Width, hps->Height), Qt::white);
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG color) {
    if (!hps)
        return FALSE;
    hps->Color = color;
    return TRUE;
}

BOOL GpiSetBackColor(HPS hps, LONG color) {
    if (!hps)
        return FALSE;
    hps->BackColor = color;
    return TRUE;
}

BOOL GpiSetBackMix(HPS hps, LONG mix) {
    if (!hps)
        return FALSE;
    hps->BackMix = mix;
    return TRUE;
}

BOOL GpiCharStringAt(HPS hps, const POINTL* point, LONG count, const char* chars) {
    if (!hps || !point || count < 0 || (count > 0 && !chars))
        return FALSE;
    if (!hps->Painter)
        return TRUE;
    const std::u32string decoded = DecodeText({chars, static_cast<std::size_t>(count)});
    const QString text = QString::fromUcs4(decoded.data(), static_cast<qsizetype>(decoded.size()));
    QPainter& painter = *hps->Painter;
    const QFontMetrics measure(painter.font());
    const int baseline = hps->Height - point->y;
    if (hps->BackMix == BM_OVERPAINT)
        painter.fillRect(QRect(point->x, baseline - measure.ascent(),
                               measure.horizontalAdvance(text), measure.height()),
                         ColorOf(hps->BackColor));
    painter.setPen(ColorOf(hps->Color));
    painter.drawText(QPoint(point->x, baseline), text);
    return TRUE;
}
