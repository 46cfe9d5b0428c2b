// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Modal message boxes, run as every dialog of the layer is (PmDialog.h).
#include "pm/PmDialog.h"
#include "pm/PmInternal.h"

#include <QMessageBox>

using namespace pm;

namespace {

// Shows a box with one button, Ok or Cancel, and turns what the shared dialog runner returns into
// an MBID_* value. Without an anchor no box is built and the result is MBID_ERROR.
QMessageBox::Icon IconOf(ULONG style) {
    // These four bits hold one value, not separate flags: 0x30 (information) contains 0x20
    // (exclamation), so the field is compared whole. Style 0x4046 leaves 0x40 here, which gives
    // Critical.
    switch (style & 0x00F0) {
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_INFORMATION:
        return QMessageBox::Information;
    case MB_ERROR:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

ULONG WinMessageBox(HWND, HWND owner, const char* text, const char* title, ULONG windowId,
                    ULONG style) {
    if (!TheAnchor())
        return MBID_ERROR;
    QWidget* ownerWindow = WinDialogParent(owner);
    const bool ownerShown = ownerWindow && ownerWindow->isVisible();
    QMessageBox box(IconOf(style), QString::fromUtf8(title ? title : ""),
                    QString::fromUtf8(text ? text : ""), QMessageBox::NoButton,
                    ownerShown ? ownerWindow : nullptr);
    box.setObjectName(QStringLiteral("WinMessageBox%1").arg(windowId));
    // Keeps Qt from detecting markup, so a text with tags in it shows as written.
    box.setTextFormat(Qt::PlainText);
    const bool cancel = (style & 0x000F) == MB_CANCEL;
    box.addButton(cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    const int pressed = WinRunDialog(owner, box);
    if (pressed == QMessageBox::Cancel)
        return MBID_CANCEL;
    return cancel ? MBID_CANCEL : MBID_OK;
}
