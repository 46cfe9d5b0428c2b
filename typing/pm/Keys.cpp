// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Key events to messages. Accelerators come first, as the frame's table takes its keys before
// the client sees them.
#include "pm/PmInternal.h"
#include "pm/Widgets.h"

#include <QKeyEvent>

namespace pm {
namespace {

USHORT VirtualKey(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<USHORT>(VK_F1 + (key - Qt::Key_F1));
    return 0;
}

// The character an accelerator compares: what the key typed, or for Ctrl and Alt forms (which
// type control codes) the letter itself, upper case while Shift is held.
USHORT AccelChar(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F)
        return text[0].unicode();
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const bool upper = event.modifiers() & Qt::ShiftModifier;
        return static_cast<USHORT>((upper ? 'A' : 'a') + (key - Qt::Key_A));
    }
    return 0;
}

USHORT ShiftFlags(Qt::KeyboardModifiers modifiers) {
    USHORT flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= KC_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= KC_CTRL;
    if (modifiers & Qt::AltModifier)
        flags |= KC_ALT;
    return flags;
}

USHORT Accelerator(HWND client, const QKeyEvent& event, USHORT vk, USHORT flags) {
    const Window* frame = Find(WinQueryWindow(client, QW_PARENT));
    if (!frame || !frame->Accelerators)
        return 0;
    USHORT cmd = vk ? TranslateAccel(*frame->Accelerators, true, vk, flags) : 0;
    if (cmd == 0) {
        if (const USHORT ch = AccelChar(event))
            cmd = TranslateAccel(*frame->Accelerators, false, ch, flags);
    }
    return cmd;
}

} // namespace

void PostKey(HWND client, const QKeyEvent& event, bool released) {
    const USHORT vk = VirtualKey(event.key());
    USHORT flags = ShiftFlags(event.modifiers());
    if (vk)
        flags |= KC_VIRTUALKEY;
    if (!released) {
        if (const USHORT cmd = Accelerator(client, event, vk, flags)) {
            Post(client, WM_COMMAND, cmd, MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
            return;
        }
    } else {
        flags |= KC_KEYUP;
    }
    const QByteArray bytes = event.text().toUtf8();
    // Ctrl and Alt forms are commands or nothing; they type no character.
    const bool typed = !bytes.isEmpty() && !(flags & (KC_CTRL | KC_ALT));
    if (!typed) {
        Post(client, WM_CHAR, MPFROM2SHORT(flags, 1), MPFROM2SHORT(0, vk));
        return;
    }
    const qsizetype count = released ? 1 : bytes.size();
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        Post(client, WM_CHAR, MPFROM2SHORT(flags | KC_CHAR, 1), MPFROM2SHORT(byte, vk));
    }
}

void PostText(HWND client, const QString& text) {
    for (const char byte : text.toUtf8())
        Post(client, WM_CHAR, MPFROM2SHORT(KC_CHAR, 1),
             MPFROM2SHORT(static_cast<unsigned char>(byte), 0));
}

} // namespace pm
