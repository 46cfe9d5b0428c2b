// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/PmDialog.h"
#include "pm/PmInternal.h"

#include <QDialog>
#include <QTimer>

QWidget* WinDialogParent(HWND owner) {
    QWidget* widget = PmWidget(owner);
    return widget ? widget->window() : nullptr;
}

int WinRunDialog(HWND owner, QDialog& dialog) {
    // The owner loses the focus now, not when the platform gets round to activating the dialog.
    if (QWidget* ownerWidget = PmWidget(owner))
        ownerWidget->clearFocus();
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
    const int result = dialog.exec();
    // Looked up again: the owner may have gone while the dialog ran.
    if (QWidget* ownerWidget = PmWidget(owner); ownerWidget && ownerWidget->window()->isVisible()) {
        ownerWidget->window()->activateWindow();
        ownerWidget->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}
