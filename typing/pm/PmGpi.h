// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Graphics services on a presentation space: font metrics, erasing, colours, text.
#include "pm/PmTypes.h"

inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0; // the window colour
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7; // the default text colour

inline constexpr LONG BM_OVERPAINT = 2;
inline constexpr LONG BM_LEAVEALONE = 5;

struct FONTMETRICS {
    LONG lMaxCharInc = 0;     // advance of the widest character of the 8-bit character set
    LONG lMaxBaselineExt = 0; // ascender plus descender: one text line
};

// Fills at most byteCount bytes of *metrics; FALSE without a valid presentation space.
BOOL GpiQueryFontMetrics(HPS hps, LONG byteCount, FONTMETRICS* metrics);
BOOL GpiErase(HPS hps);
BOOL GpiSetColor(HPS hps, LONG color);
BOOL GpiSetBackColor(HPS hps, LONG color);
BOOL GpiSetBackMix(HPS hps, LONG mix);
// The text box of count bytes as drawn by GpiCharStringAt: points relative to the start of the
// baseline, TXTBOX_COUNT of them at most; the x of TXTBOX_CONCAT is the text's width.
inline constexpr LONG TXTBOX_TOPLEFT = 0;
inline constexpr LONG TXTBOX_BOTTOMLEFT = 1;
inline constexpr LONG TXTBOX_TOPRIGHT = 2;
inline constexpr LONG TXTBOX_BOTTOMRIGHT = 3;
inline constexpr LONG TXTBOX_CONCAT = 4;
inline constexpr LONG TXTBOX_COUNT = 5;
BOOL GpiQueryTextBox(HPS hps, LONG count, const char* chars, LONG points, POINTL* box);
// Draws count bytes with the start of their baseline at *point. Bytes are read as UTF-8 where
// they form valid sequences and as Latin-1 where they do not.
BOOL GpiCharStringAt(HPS hps, const POINTL* point, LONG count, const char* chars);
