// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Resources a program binds into itself as tables: menus, accelerator tables and icons, each
// found by its id. WinCreateStdWindow takes them from the module it is given.
#include "pm/PmTypes.h"

#include <span>
#include <string_view>

struct MenuItem {
    std::string_view Text;         // "~" marks the mnemonic; "\t" starts the accelerator column
    USHORT Id = 0;                 // command id, or the id of the submenu itself
    USHORT Attribute = 0;          // MIA_CHECKED, MIA_DISABLED: as the item starts
    std::span<const MenuItem> Sub; // items of a submenu; empty for a command item
};

struct MenuTemplate {
    USHORT Id = 0;
    std::span<const MenuItem> Bar; // the action bar
};

// Accelerator flags.
inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;

// Virtual keys.
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F3 = 0x22;

struct Accel {
    USHORT Flags = 0; // AF_*
    USHORT Key = 0;   // character code with AF_CHAR, VK_* with AF_VIRTUALKEY
    USHORT Cmd = 0;
};

struct AccelTable {
    USHORT Id = 0;
    std::span<const Accel> Entries;
};

// An icon as the lines of an XPM picture (header, colours, then one line per pixel row).
struct IconTemplate {
    USHORT Id = 0;
    std::span<const char* const> Xpm;
};

struct ResourceModule {
    std::span<const MenuTemplate> Menus;
    std::span<const AccelTable> AccelTables;
    std::span<const IconTemplate> Icons;
};

// Which command an accelerator table gives for a key, or 0. Shift, Ctrl and Alt must be held
// exactly as an entry says; a character compares exactly, so tables list both letter cases.
USHORT TranslateAccel(const AccelTable& table, bool virtualKey, USHORT key, USHORT kcFlags);
