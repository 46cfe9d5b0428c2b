// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Modal message boxes. While one is open the owner's window has not the focus; afterwards it is
// activated again, since without a window manager nothing else would give the focus back.
#include "PmInternal.h"

#include <QMessageBox>
#include <QTimer>

using namespace pm;

namespace {

QMessageBox::Icon IconOf(ULONG style) {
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

QWidget* TopLevelOf(HWND hwnd) {
    QWidget* widget = PmWidget(hwnd);
    return widget ? widget->window() : nullptr;
}

} // namespace

ULONG WinMessageBox(HWND, HWND owner, const char* text, const char* title, ULONG windowId,
                    ULONG style) {
    if (!TheAnchor())
        return MBID_ERROR;
    QWidget* ownerWindow = TopLevelOf(owner);
    const bool ownerShown = ownerWindow && ownerWindow->isVisible();
    QMessageBox box(IconOf(style), QString::fromUtf8(title ? title : ""),
                    QString::fromUtf8(text ? text : ""), QMessageBox::NoButton,
                    ownerShown ? ownerWindow : nullptr);
    box.setObjectName(QStringLiteral("WinMessageBox%1").arg(windowId));
    box.setTextFormat(Qt::PlainText);
    const bool cancel = (style & 0x000F) == MB_CANCEL;
    box.addButton(cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // The owner loses the focus now, not when the platform gets round to activating the box.
    if (QWidget* ownerWidget = PmWidget(owner))
        ownerWidget->clearFocus();
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    const int pressed = box.exec();
    if (ownerShown) {
        if (QWidget* still = TopLevelOf(owner)) {
            still->activateWindow();
            if (QWidget* ownerWidget = PmWidget(owner))
                ownerWidget->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    if (pressed == QMessageBox::Cancel)
        return MBID_CANCEL;
    return cancel ? MBID_CANCEL : MBID_OK;
}
