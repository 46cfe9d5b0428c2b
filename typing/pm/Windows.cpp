// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Window classes, the standard frame window and window queries.
#include "pm/PmInternal.h"
#include "pm/Widgets.h"

#include <QPixmap>

using namespace pm;

namespace {

// The size of a new frame; a shell would choose one of about this size.
constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;

// The table owns the window through a pointer, so the returned reference stays good while further
// windows are added. It is taken before the move, which leaves the local pointer empty.
Window& AddWindow(Anchor& anchor, Window::Kind type, HWND parent, ULONG id) {
    auto window = std::make_unique<Window>();
    window->Type = type;
    window->Handle = anchor.NextHandle++;
    window->Parent = parent;
    window->Id = id;
    Window& added = *window;
    anchor.Windows[added.Handle] = std::move(window);
    return added;
}

// Gives a pointer into the module's own table, not a copy; the first entry with the id wins, and
// null means there is none.
template <typename T> const T* FindResource(std::span<const T> resources, ULONG id) {
    for (const T& resource : resources)
        if (resource.Id == id)
            return &resource;
    return nullptr;
}

QString FromBytes(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

} // namespace

// Every client is repainted whole after a size change, so the class style asks for nothing more.
BOOL WinRegisterClass(HAB hab, const char* className, PFNWP windowProc, ULONG, ULONG) {
    Anchor* anchor = TheAnchor();
    if (!anchor)
        return FALSE;
    if (hab != 1 || !className || !windowProc) {
        SetError(0x1010, "A window class needs a valid anchor block, a name and a procedure.");
        return FALSE;
    }
    // Registering a name again replaces its procedure for later windows; a client that already
    // exists keeps the copy it took when it was created.
    anchor->Classes[className] = std::move(windowProc);
    return TRUE;
}

// All checks come before the first AddWindow, so an early failure leaves nothing to undo. After
// that only a refused WM_CREATE fails, and it takes the whole frame down again.
HWND WinCreateStdWindow(HWND, ULONG frameStyle, ULONG* createFlags, const char* clientClass,
                        const char* title, ULONG, HMODULE module, ULONG resourceId, HWND* client) {
    if (client)
        *client = 0;
    Anchor* anchor = TheAnchor();
    if (!anchor)
        return 0;
    if (!anchor->HasQueue) {
        SetError(0x1011, "A window needs a message queue.");
        return 0;
    }
    const ULONG flags = createFlags ? *createFlags : 0;
    // The end iterator stands both for no class asked for and for an unknown one, hence the second
    // look at clientClass below. Without a class name the frame is made with no client.
    const auto foundClass = clientClass ? anchor->Classes.find(clientClass) : anchor->Classes.end();
    if (clientClass && foundClass == anchor->Classes.end()) {
        SetError(0x1012, std::string("The window class ") + clientClass + " is not registered.");
        return 0;
    }
    const MenuTemplate* menu = nullptr;
    const AccelTable* accelerators = nullptr;
    const IconTemplate* icon = nullptr;
    if (module) {
        // Menu, accelerators and icon share one resource id. One that is not found is left out
        // without an error.
        menu = (flags & FCF_MENU) ? FindResource(module->Menus, resourceId) : nullptr;
        accelerators =
            (flags & FCF_ACCELTABLE) ? FindResource(module->AccelTables, resourceId) : nullptr;
        icon = (flags & FCF_ICON) ? FindResource(module->Icons, resourceId) : nullptr;
    }

    Window& frame = AddWindow(*anchor, Window::Kind::Frame, HWND_DESKTOP, 0);
    const HWND frameHandle = frame.Handle;
    frame.Owned = std::make_unique<FrameWidget>(frameHandle);
    frame.Widget = frame.Owned.get();
    frame.Owned->setWindowTitle(FromBytes(title));
    frame.Owned->resize(FrameWidth, FrameHeight);
    frame.Accelerators = accelerators;
    if (icon)
        frame.Owned->setWindowIcon(QPixmap(icon->Xpm.data()));

    HWND clientHandle = 0;
    if (clientClass) {
        Window& clientWindow = AddWindow(*anchor, Window::Kind::Client, frameHandle, FID_CLIENT);
        clientWindow.Proc = foundClass->second;
        clientWindow.Widget = new ClientWidget(clientWindow.Handle, frame.Owned.get());
        frame.Owned->SetClient(clientWindow.Widget);
        clientHandle = clientWindow.Handle;
    }
    if (menu) {
        Window& menuWindow = AddWindow(*anchor, Window::Kind::Menu, frameHandle, FID_MENU);
        BuildMenu(*Find(frameHandle), menuWindow, *menu);
    }
    // Stored before WM_CREATE, so that a window procedure reading the caller's variable already
    // finds the handle there.
    if (client)
        *client = clientHandle;

    // Sent once the client and menu are in the table but before the frame is shown, so the
    // procedure can look them up. Any result but 0 refuses the window.
    if (clientHandle && WinSendMsg(clientHandle, WM_CREATE, 0, 0) != 0) {
        SetError(0x1013, "The client window refused its creation.");
        WinDestroyWindow(frameHandle);
        if (client)
            *client = 0;
        return 0;
    }
    // WM_CREATE ran the client's own code, which may have destroyed the frame, so it is looked up
    // again by handle.
    if ((frameStyle & WS_VISIBLE) && Find(frameHandle)) {
        FrameWidget* widget = Find(frameHandle)->Owned.get();
        widget->show();
        widget->raise();
        widget->activateWindow();
        if (QWidget* clientWidget = PmWidget(clientHandle))
            clientWidget->setFocus(Qt::ActiveWindowFocusReason);
    }
    return frameHandle;
}

BOOL WinDestroyWindow(HWND hwnd) {
    Anchor* anchor = TheAnchor();
    Window* window = Find(hwnd);
    if (!anchor || !window)
        return FALSE;
    std::vector<HWND> doomed{hwnd};
    for (const auto& [handle, other] : anchor->Windows)
        if (other->Parent == hwnd)
            doomed.push_back(handle);
    // WM_DESTROY goes to clients only, while their widget and table entry still exist, so the
    // procedure can still query its window.
    for (const HWND handle : doomed) {
        anchor->Timers->StopAll(handle);
        if (Window* dying = Find(handle); dying && dying->Type == Window::Kind::Client)
            Send(*dying, WM_DESTROY, 0, 0);
    }
    // Off the table first: the widgets' last focus events then find no window to tell.
    std::unique_ptr<FrameWidget> widget = std::move(window->Owned);
    for (const HWND handle : doomed)
        anchor->Windows.erase(handle);
    // Deleting the frame widget also deletes its Qt children, among them the client widget made
    // with plain new.
    widget.reset();
    return TRUE;
}

BOOL WinSetWindowText(HWND hwnd, const char* text) {
    QWidget* widget = PmWidget(hwnd);
    if (!widget)
        return FALSE;
    widget->setWindowTitle(FromBytes(text));
    return TRUE;
}

HWND WinQueryWindow(HWND hwnd, LONG relation) {
    const Window* window = Find(hwnd);
    if (!window || relation != QW_PARENT)
        return 0;
    return window->Parent;
}

// Searches direct children only: a frame's client answers to FID_CLIENT and its menu to FID_MENU.
HWND WinWindowFromID(HWND parent, ULONG id) {
    Anchor* anchor = TheAnchor();
    if (!anchor)
        return 0;
    for (const auto& [handle, window] : anchor->Windows)
        if (window->Parent == parent && window->Id == id)
            return handle;
    return 0;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* rect) {
    QWidget* widget = PmWidget(hwnd);
    if (!widget || !rect)
        return FALSE;
    *rect = RECTL{0, 0, widget->width(), widget->height()};
    return TRUE;
}

// Only schedules the repaint; Qt delivers the paint event later from its event loop.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL) {
    QWidget* widget = PmWidget(hwnd);
    if (!widget)
        return FALSE;
    // RECTL counts y upwards from the bottom and leaves out its right and top edges, while QRect
    // counts downwards and includes both corners. At height 400, left 10, bottom 20, right 50, top
    // 60 become corners (10, 340) and (49, 379), 40 by 40 pixels.
    if (!rect)
        widget->update();
    else
        widget->update(QRect(QPoint(rect->xLeft, widget->height() - rect->yTop),
                             QPoint(rect->xRight - 1, widget->height() - rect->yBottom - 1)));
    return TRUE;
}
