// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/Terminal.h"
#include "console/ncurses/KeyQueue.h"

#include <optional>

// Keeps the tutor off a window smaller than 80x24. While the window is too small it shows a
// message naming the size needed and waits until the window is large enough, or the break key
// or q ends the wait; then the screen is to be drawn again from nothing.
class SizeGuard {
public:
    static constexpr int CHECK_MS = 250; // how often a wait looks at the window's size

    // Takes the window's size as the first one drawn for; shows the message when it is too small.
    void start();
    bool tooSmall() const { return tooSmall_; }
    // Resize when the window changed size since it was last drawn for, after a wait while it is
    // too small; the break key when the user leaves that wait; nothing when the size stayed.
    std::optional<KeyEvent> check(KeyQueue& keys);

private:
    void measure();
    void showMessage() const;
    KeyEvent waitUntilLargeEnough(KeyQueue& keys);
    KeyEvent redrawAfterResize(KeyQueue& keys, bool wasTooSmall);

    bool tooSmall_ = false;
    int knownRows_ = 0; // the window size the screen was last drawn for
    int knownColumns_ = 0;
};
