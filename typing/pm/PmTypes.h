// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Handles, message parameters and constants of our window-system layer. The names follow the
// customary Presentation Manager ones so that window procedures read as such code does.
#include <cstdint>
#include <functional>

using ULONG = std::uint32_t;
using LONG = std::int32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using BOOL = int;
using MPARAM = std::uintptr_t;
using MRESULT = std::uintptr_t;

// Handles are small numbers; 0 is no handle. A stale handle is refused, never dereferenced.
using HAB = ULONG;
using HMQ = ULONG;
using HWND = ULONG;
struct PmPresSpace;
using HPS = PmPresSpace*;
struct ResourceModule;
using HMODULE = const ResourceModule*;

inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

constexpr MPARAM MPFROM2SHORT(USHORT low, USHORT high) {
    return static_cast<MPARAM>(low) | (static_cast<MPARAM>(high) << 16);
}
constexpr USHORT SHORT1FROMMP(MPARAM mp) {
    return static_cast<USHORT>(mp & 0xFFFF);
}
constexpr USHORT SHORT2FROMMP(MPARAM mp) {
    return static_cast<USHORT>((mp >> 16) & 0xFFFF);
}
constexpr unsigned char CHAR1FROMMP(MPARAM mp) {
    return static_cast<unsigned char>(mp & 0xFF);
}

// Message ids.
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
inline constexpr ULONG WM_CHAR = 0x007A;
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
// mp1: the item id in the low 16 bits; mp2: the new text, NUL-terminated UTF-8 with ~ before the
// mnemonic, as in a menu template.
inline constexpr ULONG MM_SETITEMTEXT = 0x018E;

// WM_CHAR flags (low 16 bits of mp1); the character code is the low byte of mp2.
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;

// WM_COMMAND sources (low 16 bits of mp2).
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// Menu item attributes.
inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;

// Class styles, frame flags, frame control ids, window relations.
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG FCF_TITLEBAR = 0x0001;
inline constexpr ULONG FCF_SYSMENU = 0x0002;
inline constexpr ULONG FCF_MENU = 0x0004;
inline constexpr ULONG FCF_SIZEBORDER = 0x0008;
inline constexpr ULONG FCF_MINBUTTON = 0x0010;
inline constexpr ULONG FCF_MAXBUTTON = 0x0020;
inline constexpr ULONG FCF_SHELLPOSITION = 0x0400;
inline constexpr ULONG FCF_TASKLIST = 0x0800;
inline constexpr ULONG FCF_ICON = 0x4000;
inline constexpr ULONG FCF_ACCELTABLE = 0x8000;
inline constexpr ULONG FCF_STANDARD = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER |
                                      FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SHELLPOSITION |
                                      FCF_TASKLIST | FCF_ICON | FCF_ACCELTABLE;
inline constexpr ULONG FID_MENU = 0x8005;
inline constexpr ULONG FID_CLIENT = 0x8008;
inline constexpr LONG QW_PARENT = 5;

// Message box styles and results.
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_INFORMATION = 0x0030;
inline constexpr ULONG MB_ERROR = 0x0040;
inline constexpr ULONG MB_MOVEABLE = 0x4000;
inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_ERROR = 0xFFFF;

struct QMSG {
    HWND hwnd = 0;
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    ULONG time = 0; // milliseconds since the anchor block was made
};

struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

// Client coordinates: origin at the lower left corner, y grows upwards.
struct RECTL {
    LONG xLeft = 0;
    LONG yBottom = 0;
    LONG xRight = 0;
    LONG yTop = 0;
};

// A window procedure; a closure, so that a program can hand its own context to it.
using PFNWP = std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)>;
