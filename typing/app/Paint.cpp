// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Font measurement, client size and painting of the playfield and the results.
#include "app/Program.h"
#include "app/Results.h"
#include "app/Texts.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void Program::MeasureFont(HWND hwnd) {
    HPS hps = WinGetPS(hwnd);
    FONTMETRICS metrics;
    GpiQueryFontMetrics(hps, sizeof metrics, &metrics);
    Game.CharHeight = metrics.lMaxBaselineExt;
    Game.CharWidth = metrics.lMaxCharInc;
    if (Game.CharHeight < 1 || Game.CharHeight > 50)
        Warn(hwnd, CharHeightWarning, Game.CharHeight);
    if (Game.CharWidth < 1 || Game.CharWidth > 100)
        Warn(hwnd, CharWidthWarning, Game.CharWidth);
    WinReleasePS(hps);
}

void Program::ClientSized(int cx, int cy) {
    Game.ClientWidth = cx;
    Game.ClientHeight = cy;
}

namespace {

void DrawText(HPS hps, const POINTL& point, const char* text, std::size_t length) {
    GpiCharStringAt(hps, &point, static_cast<LONG>(length), text);
}

} // namespace

void Program::PaintClient(HWND hwnd) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    Game.ClientWidth = rect.xRight;
    Game.ClientHeight = rect.yTop;
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, nullptr, &update);
    // Erased once here, so the window need not erase first, and the text on the erased
    // background needs no box of background colour behind it.
    GpiErase(hps);
    GpiSetColor(hps, CLR_NEUTRAL);
    if (!Game.GameOver) {
        for (const WordSlot& slot : Game.Slots)
            if (slot.X != 0)
                DrawText(hps, POINTL{slot.X, slot.Y}, slot.Text.data(),
                         strnlen(slot.Text.data(), slot.Text.size()));
        if (Game.Landed.X != 0) {
            GpiSetColor(hps, CLR_RED);
            DrawText(hps, POINTL{Game.Landed.X, Game.Landed.Y}, Game.Landed.Text.data(),
                     strnlen(Game.Landed.Text.data(), Game.Landed.Text.size()));
            GpiSetColor(hps, CLR_NEUTRAL);
        }
    } else {
        POINTL point{10, Game.ClientHeight - 60};
        WinStopTimer(handles_.hab, hwnd, 1);
        const auto lines = ResultLines(Game);
        for (const std::string& line : lines) {
            DrawText(hps, point, line.c_str(), line.size());
            point.y -= 2 * Game.CharHeight;
        }
        // Below the three stated lines, in their spacing, so that none of them moves.
        for (std::string_view rest = bestLine_; !rest.empty();) {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            DrawText(hps, point, line.data(), line.size());
            point.y -= 2 * Game.CharHeight;
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        }
    }
    WinEndPaint(hps);
    if (!lessonsOpened_)
        WinPostMsg(hwnd, WM_OPENLESSONS, 0, 0);
}
