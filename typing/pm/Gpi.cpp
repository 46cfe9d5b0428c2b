// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Presentation spaces and the text calls on them. A space made outside WM_PAINT measures but
// draws nothing, since Qt lets a widget be drawn only while it is being painted.
#include "pm/PmGpi.h"
#include "pm/PmInternal.h"
#include "pm/PmText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <cstring>

struct PmPresSpace {
    HWND Window = 0;
    QPainter* Painter = nullptr;
    int Height = 0; // of the window, to turn y upwards into Qt's y downwards
    int Width = 0;
    LONG Color = CLR_NEUTRAL;
    LONG BackColor = CLR_BACKGROUND;
    LONG BackMix = BM_LEAVEALONE;
    QPalette Palette; // the window's, so that a dark desktop gives a dark field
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

// A colour of the given hue that reads on the background: dark on a light one, light on a dark
// one.
QColor ReadableHue(int hue, const QColor& background) {
    return QColor::fromHsl(hue, 255, background.lightness() < 128 ? 180 : 90);
}

// The window's own colours stand for the background and the neutral text colour, as the
// window system's defaults stand for the desktop's choice.
QColor ColorOf(LONG color, const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    switch (color) {
    case CLR_BACKGROUND:
        return background;
    case CLR_NEUTRAL:
        return palette.color(QPalette::WindowText);
    case CLR_WHITE:
        return Qt::white;
    case CLR_BLACK:
        return Qt::black;
    case CLR_BLUE:
        return ReadableHue(240, background);
    case CLR_RED:
        return ReadableHue(0, background);
    case CLR_GREEN:
        return ReadableHue(120, background);
    case CLR_YELLOW:
        return ReadableHue(60, background);
    default:
        return palette.color(QPalette::WindowText);
    }
}

HPS MakeSpace(HWND hwnd, QPainter* painter) {
    QWidget* widget = PmWidget(hwnd);
    if (!widget)
        return nullptr;
    auto* space = new PmPresSpace;
    space->Window = hwnd;
    space->Painter = painter;
    space->Height = widget->height();
    space->Width = widget->width();
    space->Palette = widget->palette();
    return space;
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
    hps->Painter->fillRect(QRect(0, 0, hps->Width, hps->Height),
                           ColorOf(CLR_BACKGROUND, hps->Palette));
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

namespace {

QString Shown(LONG count, const char* chars) {
    const std::u32string decoded = DecodeText({chars, static_cast<std::size_t>(count)});
    return QString::fromUcs4(decoded.data(), static_cast<qsizetype>(decoded.size()));
}

} // namespace

BOOL GpiQueryTextBox(HPS hps, LONG count, const char* chars, LONG points, POINTL* box) {
    if (!hps || count < 0 || (count > 0 && !chars) || points < 0 || (points > 0 && !box))
        return FALSE;
    const QFontMetrics measure(hps->Painter ? hps->Painter->font() : WindowFont());
    const LONG width = measure.horizontalAdvance(Shown(count, chars));
    const LONG ascent = measure.ascent();
    const LONG descent = measure.descent();
    const POINTL all[TXTBOX_COUNT] = {
        {0, ascent}, {0, -descent}, {width, ascent}, {width, -descent}, {width, 0}};
    for (LONG i = 0; i < std::min(points, TXTBOX_COUNT); ++i)
        box[i] = all[i];
    return TRUE;
}

BOOL GpiCharStringAt(HPS hps, const POINTL* point, LONG count, const char* chars) {
    if (!hps || !point || count < 0 || (count > 0 && !chars))
        return FALSE;
    if (!hps->Painter)
        return TRUE;
    const QString text = Shown(count, chars);
    QPainter& painter = *hps->Painter;
    const QFontMetrics measure(painter.font());
    const int baseline = hps->Height - point->y;
    if (hps->BackMix == BM_OVERPAINT)
        painter.fillRect(QRect(point->x, baseline - measure.ascent(),
                               measure.horizontalAdvance(text), measure.height()),
                         ColorOf(hps->BackColor, hps->Palette));
    painter.setPen(ColorOf(hps->Color, hps->Palette));
    painter.drawText(QPoint(point->x, baseline), text);
    return TRUE;
}
