// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/Display.h"

#include <QDir>
#include <QLibraryInfo>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// QT_QPA_PLATFORM may name one platform ("xcb", "wayland:option") or a list to try in turn.
bool Mentions(const std::string& platform, const char* name) {
    return platform.find(name) != std::string::npos;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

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

// A Wayland compositor listens on a socket named by WAYLAND_DISPLAY, relative to
// XDG_RUNTIME_DIR unless it is a path; a socket handed over in WAYLAND_SOCKET is taken as open.
bool WaylandDisplayAnswers(const std::string& name) {
    if (!Environment("WAYLAND_SOCKET").empty())
        return true;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (name.empty() || (name[0] != '/' && runtime.empty()))
        return false;
    const std::string path = name[0] == '/' ? name : runtime + "/" + name;
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

// A platform that draws nowhere on screen, such as offscreen, needs no display.
bool NeedsDisplay(const std::string& platform) {
    return platform.empty() || Mentions(platform, "xcb") || Mentions(platform, "wayland");
}

std::string NotAnswering(const DisplaySituation& s, bool x, bool wayland) {
    const std::string waylandName =
        wayland && !s.WaylandDisplay.empty() ? "the Wayland display " + s.WaylandDisplay : "";
    const std::string xName = x && !s.XDisplay.empty() ? "the X display " + s.XDisplay : "";
    if (!waylandName.empty() && !xName.empty())
        return "neither " + waylandName + " nor " + xName + " answers";
    return (waylandName.empty() ? xName : waylandName) + " does not answer";
}

} // namespace

DisplayChoice ChooseDisplay(const DisplaySituation& s) {
    if (!NeedsDisplay(s.Platform))
        return {true, "", ""};
    const bool tryX = s.Platform.empty() || Mentions(s.Platform, "xcb");
    const bool tryWayland = s.Platform.empty() || Mentions(s.Platform, "wayland");
    if ((!tryX || s.XDisplay.empty()) && (!tryWayland || s.WaylandDisplay.empty())) {
        const char* names = tryX && tryWayland ? "DISPLAY and WAYLAND_DISPLAY are"
                            : tryX             ? "DISPLAY is"
                                               : "WAYLAND_DISPLAY is";
        return {false, "", std::string("no display is set (") + names + " empty)"};
    }
    const bool x = tryX && !s.XDisplay.empty() && s.XAnswers;
    const bool waylandAnswers = tryWayland && !s.WaylandDisplay.empty() && s.WaylandAnswers;
    const bool wayland = waylandAnswers && s.WaylandSupported;
    if (x && wayland)
        return {true, "", ""}; // the platform asked for, or Qt's own choice
    if (x)
        return {true, "xcb", ""};
    if (wayland)
        return {true, "wayland", ""};
    if (waylandAnswers)
        return {false, "",
                "the Wayland display " + s.WaylandDisplay +
                    " answers, but Qt's Wayland platform plugin (Debian package qt6-wayland) is "
                    "not installed"};
    return {false, "", NotAnswering(s, tryX, tryWayland)};
}

DisplaySituation ProbeDisplays() {
    DisplaySituation s;
    s.Platform = Environment("QT_QPA_PLATFORM");
    s.XDisplay = Environment("DISPLAY");
    s.WaylandDisplay = Environment("WAYLAND_DISPLAY");
    if (!NeedsDisplay(s.Platform))
        return s;
    s.XAnswers = !s.XDisplay.empty() && XDisplayAnswers();
    s.WaylandAnswers = !s.WaylandDisplay.empty() && WaylandDisplayAnswers(s.WaylandDisplay);
    s.WaylandSupported = s.WaylandAnswers && WaylandPluginInstalled();
    return s;
}
