// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/PmResources.h"

// Turns a key press into the command of the first table entry with the same key, key kind and
// modifiers, or 0 when none matches.
USHORT TranslateAccel(const AccelTable& table, bool virtualKey, USHORT key, USHORT kcFlags) {
    const USHORT held = ((kcFlags & KC_SHIFT) ? AF_SHIFT : 0) |
                        ((kcFlags & KC_CTRL) ? AF_CONTROL : 0) | ((kcFlags & KC_ALT) ? AF_ALT : 0);
    for (const Accel& entry : table.Entries) {
        const bool entryVirtual = (entry.Flags & AF_VIRTUALKEY) != 0;
        if (entryVirtual != virtualKey || entry.Key != key)
            continue;
        // The modifiers must match exactly: Ctrl+Shift held doesn't trigger an entry that has
        // AF_CONTROL alone.
        if ((entry.Flags & (AF_SHIFT | AF_CONTROL | AF_ALT)) == held)
            return entry.Cmd;
    }
    return 0;
}
