// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which display the layer opens. Qt ends the process when its platform cannot start, so the
// layer finds out first whether a display answers, and picks the platform that does.
#include <string>

struct DisplaySituation {
    std::string Platform;       // QT_QPA_PLATFORM; empty lets the layer choose
    std::string XDisplay;       // DISPLAY
    std::string WaylandDisplay; // WAYLAND_DISPLAY
    bool XAnswers = false;
    bool WaylandAnswers = false;
    bool WaylandSupported = false; // Qt's Wayland platform plugin is installed
};

struct DisplayChoice {
    bool Usable = false;
    std::string Platform; // the platform to ask Qt for; empty leaves Qt's own choice
    std::string Problem;  // why no window can be opened, when not usable
};

DisplayChoice ChooseDisplay(const DisplaySituation& situation);

// The situation of this process: its environment, and whether the displays it names answer.
DisplaySituation ProbeDisplays();
