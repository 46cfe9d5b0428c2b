// Anchor block, message queue and the windows' handle table.
#include "PmInternal.h"

#include <QGuiApplication>
#include <dlfcn.h>

namespace pm {
namespace {

std::unique_ptr<Anchor> anchor;

// Whether the X display answers, asked through the X library that Qt's X platform loads anyway.
// Unknown (true) when that library is missing: Qt then reports for itself.
bool XDisplayAnswers() {
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return true;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(nullptr, nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

// Qt ends the process when its platform cannot start, so a display that is missing or does not
// answer is found first, and the failure reported like any other.
bool DisplayReachable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        SetError(0x1001, "No display is set for the window system (DISPLAY is empty).");
        return false;
    }
    const bool x11 = platform.startsWith("xcb") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x11 && !XDisplayAnswers()) {
        SetError(0x1005, "The X display " + qgetenv("DISPLAY").toStdString() + " does not answer.");
        return false;
    }
    return true;
}

} // namespace

Anchor* TheAnchor() {
    return anchor.get();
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
        if (!DisplayReachable())
            return 0;
        static int argc = 1;
        static char name[] = "klavirun";
        static char* argv[] = {name, nullptr};
        owned = std::make_unique<QApplication>(argc, argv);
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        SetError(0x1002, "The window system needs a widget application object.");
        return 0;
    }
    anchor = std::make_unique<Anchor>();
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
    anchor.reset();
    application.reset();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG) {
    if (!anchor || hab != 1) {
        SetError(0x1003, "The message queue needs an anchor block.");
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
