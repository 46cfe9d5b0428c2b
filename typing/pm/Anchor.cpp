// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Anchor block, message queue and the windows' handle table.
#include "pm/Display.h"
#include "pm/PmInternal.h"
#include "pm/ProgramName.h"

#include <utility>

namespace pm {
namespace {

// Owned, but deleted only by WinTerminate, never by a destructor at exit: Qt ends the process
// with exit() when the display goes away, and tearing the windows down then, while Qt itself
// is torn down, would crash it.
Anchor* anchor = nullptr;

// The arguments the application is made with: they must outlive it, and they carry the
// program's name (the X window class, by which a desktop finds the program's entry, comes from
// it) and the platform that ChooseDisplay picked.
struct ApplicationArguments {
    std::string Name;
    char PlatformOption[10] = "-platform";
    std::string Platform;
    char* Argv[4] = {};
    int Argc = 1;

    void Use(const std::string& name, const std::string& platform) {
        Name = name;
        Platform = platform;
        Argv[0] = Name.data();
        Argv[1] = platform.empty() ? nullptr : PlatformOption;
        Argv[2] = platform.empty() ? nullptr : Platform.data();
        Argv[3] = nullptr;
        Argc = platform.empty() ? 1 : 3;
    }
};
ApplicationArguments arguments;

} // namespace

Anchor* TheAnchor() {
    return anchor;
}

Window* Find(HWND hwnd) {
    if (!anchor)
        return nullptr;
    const auto found = anchor->Windows.find(hwnd);
    return found == anchor->Windows.end() ? nullptr : found->second.get();
}

} // namespace pm

using namespace pm;

HAB WinInitialize(ULONG) {
    if (anchor)
        return 1;
    std::unique_ptr<QApplication> owned;
    if (!QCoreApplication::instance()) {
        const DisplayChoice display = ChooseDisplay(ProbeDisplays());
        if (!display.Usable) {
            SetError(0x1001, "cannot open a window: " + display.Problem);
            return 0;
        }
        arguments.Use(ProgramName(), display.Platform);
        owned = std::make_unique<QApplication>(arguments.Argc, arguments.Argv);
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        SetError(0x1002, "The window system needs a widget application object.");
        return 0;
    }
    DeferStandardIcons();
    anchor = new Anchor;
    anchor->OwnedApplication = std::move(owned);
    anchor->Timers = std::make_unique<TimerHost>();
    anchor->Clock.start();
    return 1;
}

BOOL WinTerminate(HAB hab) {
    if (!anchor || hab != 1)
        return FALSE;
    anchor->Timers.reset();
    // Frames own their children's widgets, so top-level windows go last.
    // Off the table first: the widgets' last focus events then find no window to tell.
    auto windows = std::move(anchor->Windows);
    anchor->Windows.clear();
    for (auto& [handle, window] : windows)
        if (window->Type != Window::Kind::Frame)
            window->Widget = nullptr;
    windows.clear();
    auto application = std::move(anchor->OwnedApplication);
    delete std::exchange(anchor, nullptr);
    application.reset();
    return TRUE;
}

// A call made without an anchor block records no error: the failure of WinInitialize, which
// left none, has been recorded already and says why.
HMQ WinCreateMsgQueue(HAB hab, LONG) {
    if (!anchor)
        return 0;
    if (hab != 1) {
        SetError(0x1003, "The anchor block handle is not valid.");
        return 0;
    }
    if (anchor->HasQueue) {
        SetError(0x1004, "This thread has a message queue already.");
        return 0;
    }
    anchor->HasQueue = true;
    return 1;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    if (!anchor || hmq != 1 || !anchor->HasQueue)
        return FALSE;
    anchor->HasQueue = false;
    anchor->Queue.clear();
    return TRUE;
}

QWidget* PmWidget(HWND hwnd) {
    const Window* window = Find(hwnd);
    return window ? window->Widget : nullptr;
}
