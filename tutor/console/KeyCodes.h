// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/ConsoleKey.h"

// The bytes and extended-key scan codes that the keyboard delivers and the line input reads.
inline constexpr unsigned char ENTER = 13;
inline constexpr unsigned char BACKSPACE = 8;
inline constexpr unsigned char TAB = 9;
inline constexpr unsigned char ESCAPE = 27;

// Scan codes of the extended keys, as the PC keyboard numbers them.
inline constexpr unsigned char SCAN_HOME = 71;
inline constexpr unsigned char SCAN_UP = 72;
inline constexpr unsigned char SCAN_PAGE_UP = 73;
inline constexpr unsigned char SCAN_LEFT = 75;
inline constexpr unsigned char SCAN_RIGHT = 77;
inline constexpr unsigned char SCAN_END = 79;
inline constexpr unsigned char SCAN_DOWN = 80;
inline constexpr unsigned char SCAN_PAGE_DOWN = 81;
inline constexpr unsigned char SCAN_INSERT = 82;
inline constexpr unsigned char SCAN_DELETE = 83;
inline constexpr unsigned char SCAN_F1 = 59; // F2..F10 follow on
