// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Commands.h"
#include "app/KlavirunIcon.h"
#include "app/Texts.h"

#include <array>

namespace {

// The stated seven items, then our own; they have no accelerator keys.
constexpr std::array<MenuItem, 16> OptionItems{{
    {"~Easy   \tCtrl+E", IDM_EASY, MIA_CHECKED, {}},
    {"~Medium \tCtrl+M", IDM_MEDIUM, 0, {}},
    {"~Hard   \tCtrl+H", IDM_HARD, 0, {}},
    {"~Restart\tCtrl+R", IDM_RESTART, 0, {}},
    {"~Sound  \tCtrl+S", IDM_SOUND, MIA_CHECKED, {}},
    {"Respect ~Case\tCtrl+C", IDM_CASE, 0, {}},
    {"~About  \tCtrl+A", IDM_ABOUT, 0, {}},
    {"~Word list...", IDM_WORDLIST, 0, {}},
    {LessonsItem, IDM_LESSONS, MIA_DISABLED, {}}, // for a tutor dictionary
    {DueFirstItem, IDM_DUEFIRST, MIA_CHECKED | MIA_DISABLED, {}},
    {"Resul~ts...", IDM_RESULTS, 0, {}},
    {PracticeItem, IDM_PRACTICE, 0, {}},
    {FiguresItem, IDM_FIGURES, 0, {}},
    {LearnItem, IDM_LEARN, 0, {}},
    {SpeakItem, IDM_SPEAK, 0, {}},
    {HearItem, IDM_HEAR, 0, {}}, // for a word list; a dictionary has its mode
}};

constexpr std::array<MenuItem, 1> ActionBar{{{"~Options", IDM_OPTIONS, 0, OptionItems}}};

constexpr std::array<MenuTemplate, 1> Menus{{{ID_RESOURCES, ActionBar}}};

struct KeyCommand {
    char Lower;
    USHORT Cmd;
};
constexpr std::array<KeyCommand, 7> KeyCommands{{{'e', IDM_EASY},
                                                 {'m', IDM_MEDIUM},
                                                 {'h', IDM_HARD},
                                                 {'a', IDM_ABOUT},
                                                 {'r', IDM_RESTART},
                                                 {'s', IDM_SOUND},
                                                 {'c', IDM_CASE}}};

// Four groups of the seven keys: Ctrl with either letter case, then Shift+Ctrl with either, so
// that Shift and Caps Lock make no difference; then F3.
constexpr std::array<Accel, 29> MakeAccelerators() {
    std::array<Accel, 29> table{};
    const USHORT groupFlags[4] = {AF_CHAR | AF_CONTROL, AF_CHAR | AF_CONTROL,
                                  AF_CHAR | AF_CONTROL | AF_SHIFT, AF_CHAR | AF_CONTROL | AF_SHIFT};
    std::size_t next = 0;
    for (int group = 0; group < 4; ++group) {
        for (const KeyCommand& key : KeyCommands) {
            const bool upper = group % 2 == 1;
            const auto ch = static_cast<USHORT>(upper ? key.Lower - 'a' + 'A' : key.Lower);
            table[next++] = Accel{groupFlags[group], ch, key.Cmd};
        }
    }
    table[next] = Accel{AF_VIRTUALKEY, VK_F3, IDM_EXIT};
    return table;
}

constexpr std::array<Accel, 29> Accelerators = MakeAccelerators();
constexpr std::array<AccelTable, 1> AccelTables{{{ID_RESOURCES, Accelerators}}};

const std::array<IconTemplate, 1> Icons{{{ID_RESOURCES, KlavirunXpm}}};

} // namespace

const ResourceModule KlavirunResources{Menus, AccelTables, Icons};
