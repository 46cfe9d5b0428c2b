// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Font measurement, client size and painting of the playfield and the results.
#include "app/Program.h"
#include "app/Results.h"
#include "app/Texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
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

// A word to be typed as heard: a dot for each of its letters (UTF-8 lead bytes).
std::string Dots(std::string_view word) {
    std::string dots;
    for (const char byte : word)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            dots += "\xE2\x80\xA2"; // •
    return dots;
}

} // namespace

// The level (one every 20 right words), the words right, the misses and the words per minute
// so far, at the top right. The typed text stays unseen.
void Program::PaintFigures(HPS hps) {
    if (!Game.Started)
        return;
    const float elapsed =
        ElapsedSeconds(Game.StartTime, static_cast<float>(engine_->SecondsOfDay()));
    const double wpm = 60.0 * static_cast<unsigned>(Game.WordsTyped) / elapsed;
    char text[81];
    std::snprintf(text, sizeof text, FiguresFormat, 1 + Game.RightWords / 20, Game.RightWords,
                  Game.Missed, wpm);
    const auto length = static_cast<LONG>(std::strlen(text));
    POINTL box[TXTBOX_COUNT];
    GpiQueryTextBox(hps, length, text, TXTBOX_COUNT, box);
    const POINTL at{std::max(10, Game.ClientWidth - 10 - box[TXTBOX_CONCAT].x),
                    Game.ClientHeight - Game.CharHeight};
    GpiCharStringAt(hps, &at, length, text);
}

void Program::InvalidateFigures(HWND hwnd) {
    if (!showFigures_ || Game.GameOver)
        return;
    const RECTL line{0, Game.ClientHeight - 2 * Game.CharHeight, Game.ClientWidth,
                     Game.ClientHeight};
    WinInvalidateRect(hwnd, &line, FALSE);
}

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
        for (const WordSlot& slot : Game.Slots) {
            if (slot.X == 0)
                continue;
            const std::string_view word(slot.Text.data(),
                                        strnlen(slot.Text.data(), slot.Text.size()));
            if (Game.Hearing) {
                const std::string dots = Dots(word);
                DrawText(hps, POINTL{slot.X, slot.Y}, dots.data(), dots.size());
            } else {
                DrawText(hps, POINTL{slot.X, slot.Y}, word.data(), word.size());
            }
        }
        if (showFigures_)
            PaintFigures(hps);
        if (Game.Landed.X != 0) {
            GpiSetColor(hps, CLR_RED);
            DrawText(hps, POINTL{Game.Landed.X, Game.Landed.Y}, Game.Landed.Text.data(),
                     strnlen(Game.Landed.Text.data(), Game.Landed.Text.size()));
            GpiSetColor(hps, CLR_NEUTRAL);
        }
    } else {
        POINTL point{10, Game.ClientHeight - 60};
        WinStopTimer(handles_.hab, hwnd, 1);
        // Lines too wide for the window go on below, a line apart; the stated lines and the
        // best line keep two lines between them.
        const int width = Game.ClientWidth - 2 * point.x;
        auto widthOf = [hps](std::string_view text) {
            POINTL box[TXTBOX_COUNT];
            GpiQueryTextBox(hps, static_cast<LONG>(text.size()), text.data(), TXTBOX_COUNT, box);
            return static_cast<int>(box[TXTBOX_CONCAT].x);
        };
        auto drawBroken = [&](std::string_view line) {
            const std::vector<std::string> parts = BreakToWidth(line, width, widthOf);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    point.y -= Game.CharHeight;
                DrawText(hps, point, parts[i].c_str(), parts[i].size());
            }
            point.y -= 2 * Game.CharHeight;
        };
        for (const std::string& line : ResultLines(Game))
            drawBroken(line);
        for (std::string_view rest = bestLine_; !rest.empty();) {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            drawBroken(line);
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        }
    }
    WinEndPaint(hps);
    if (!lessonsOpened_)
        WinPostMsg(hwnd, WM_OPENLESSONS, 0, 0);
}
