// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The action bar of a frame and its item attributes.
#include "pm/PmInternal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace pm {
namespace {

// "~" marks the mnemonic here and "&" does in Qt; a literal "&" must be doubled there.
QString MenuText(std::string_view text) {
    QString result;
    for (const QChar c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
        if (c == u'~')
            result += u'&';
        else if (c == u'&')
            result += QStringLiteral("&&");
        else
            result += c;
    }
    return result;
}

// Qt shows a check box for every checkable item, checked or not; ours show a mark only when
// checked, so an item is checkable only while checked.
void ShowAttribute(QAction& action, USHORT attribute) {
    const bool checked = attribute & MIA_CHECKED;
    action.setCheckable(checked);
    action.setChecked(checked);
    action.setEnabled(!(attribute & MIA_DISABLED));
}

void AddItems(Window& menu, HWND client, QMenu& target, std::span<const MenuItem> items) {
    for (const MenuItem& item : items) {
        if (!item.Sub.empty()) {
            AddItems(menu, client, *target.addMenu(MenuText(item.Text)), item.Sub);
            continue;
        }
        QAction* action = target.addAction(MenuText(item.Text));
        const USHORT id = item.Id;
        menu.Items[id] = action;
        menu.Attributes[id] = item.Attribute;
        ShowAttribute(*action, item.Attribute);
        const HWND menuHandle = menu.Handle;
        QObject::connect(action, &QAction::triggered, action, [menuHandle, client, id, action] {
            // Choosing an item never changes its mark by itself; the program sets marks.
            if (Window* owner = Find(menuHandle))
                ShowAttribute(*action, owner->Attributes[id]);
            Post(client, WM_COMMAND, id, MPFROM2SHORT(CMDSRC_MENU, FALSE));
        });
    }
}

// A popup menu takes the focus while open. When it closes, the frame is activated again and the
// client given the focus, since without a window manager nothing else gives it back.
void RefocusAfter(QMenu& menu, QWidget& frame, HWND client) {
    QObject::connect(&menu, &QMenu::aboutToHide, &frame, [&frame, client] {
        QTimer::singleShot(0, &frame, [&frame, client] {
            if (!frame.isVisible() || QApplication::activePopupWidget() ||
                QApplication::activeModalWidget())
                return;
            frame.activateWindow();
            if (QWidget* clientWidget = PmWidget(client))
                clientWidget->setFocus(Qt::PopupFocusReason);
        });
    });
}

} // namespace

void BuildMenu(Window& frame, Window& menu, const MenuTemplate& menuTemplate) {
    auto* main = static_cast<FrameWidget*>(frame.Widget);
    QMenuBar* bar = main->MenuBar();
    menu.Widget = bar;
    const HWND client = WinWindowFromID(frame.Handle, FID_CLIENT);
    for (const MenuItem& item : menuTemplate.Bar) {
        if (item.Sub.empty()) {
            QAction* action = bar->addAction(MenuText(item.Text));
            const USHORT id = item.Id;
            menu.Items[id] = action;
            menu.Attributes[id] = item.Attribute;
            QObject::connect(action, &QAction::triggered, action, [client, id] {
                Post(client, WM_COMMAND, id, MPFROM2SHORT(CMDSRC_MENU, FALSE));
            });
            continue;
        }
        QMenu* sub = bar->addMenu(MenuText(item.Text));
        AddItems(menu, client, *sub, item.Sub);
        RefocusAfter(*sub, *main, client);
    }
}

MRESULT MenuMessage(Window& menu, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const USHORT id = SHORT1FROMMP(mp1);
    const auto found = menu.Items.find(id);
    if (found == menu.Items.end())
        return FALSE;
    if (msg == MM_SETITEMTEXT) {
        found->second->setText(MenuText(reinterpret_cast<const char*>(mp2)));
        return TRUE;
    }
    if (msg != MM_SETITEMATTR)
        return FALSE;
    USHORT& attribute = menu.Attributes[id];
    const USHORT mask = SHORT1FROMMP(mp2);
    attribute = static_cast<USHORT>((attribute & ~mask) | (SHORT2FROMMP(mp2) & mask));
    ShowAttribute(*found->second, attribute);
    return TRUE;
}

} // namespace pm
