// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Command ids. The difficulty ids are also the tick periods in milliseconds, and Difficulty
// holds the id of the checked difficulty item.
#include "pm/Pm.h"

inline constexpr USHORT IDM_OPTIONS = 257;
inline constexpr USHORT IDM_EXIT = 261;
inline constexpr USHORT IDM_RESTART = 270;
inline constexpr USHORT IDM_ABOUT = 272;
inline constexpr USHORT IDM_SOUND = 274;
inline constexpr USHORT IDM_CASE = 275;
inline constexpr USHORT IDM_WORDLIST = 276;
inline constexpr USHORT IDM_RESULTS = 277;
inline constexpr USHORT IDM_PRACTICE = 278;
inline constexpr USHORT IDM_LESSONS = 279;
inline constexpr USHORT IDM_DUEFIRST = 280;
inline constexpr USHORT IDM_FIGURES = 281;
inline constexpr USHORT IDM_LEARN = 282;
inline constexpr USHORT IDM_SPEAK = 283;
inline constexpr USHORT IDM_HEAR = 284;
inline constexpr USHORT IDM_HARD = 300;
inline constexpr USHORT IDM_MEDIUM = 700;
inline constexpr USHORT IDM_EASY = 1400;

// Menu, accelerator table and icon, each with id 256.
inline constexpr ULONG ID_RESOURCES = 256;
extern const ResourceModule KlavirunResources;
