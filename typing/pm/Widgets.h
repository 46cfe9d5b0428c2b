// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt widgets behind frame and client windows. They turn Qt's events into messages.
#include "pm/PmTypes.h"

#include <QWidget>

class QMenuBar;
class QVBoxLayout;

namespace pm {

// Qt paints an uncovered or restored window from the image it kept, but the client's picture
// may have changed meanwhile (the results read the clock), so the frame has the client painted
// afresh whenever the window system exposes, restores or activates the window. A compositor
// that keeps the window's image reports no expose when the window is uncovered; activation then
// still repaints it.
// A plain widget that lays out its menu bar above its client: the game has no tool bars, dock
// windows or status bar, and a main window's layout for them is a part of Qt that start-up would
// otherwise read into memory for nothing.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND handle);
    QMenuBar* MenuBar(); // made at the first call
    void SetClient(QWidget* client);

protected:
    void closeEvent(QCloseEvent* event) override; // becomes WM_CLOSE for the client
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RepaintClient();

    HWND handle_;
    QVBoxLayout* layout_;
    QMenuBar* menuBar_ = nullptr;
};

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND handle, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override; // composed text, as from dead keys
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

private:
    HWND handle_;
};

// Posts what one key event means: a WM_COMMAND when the frame's accelerator table has the key,
// otherwise WM_CHAR messages, one per UTF-8 byte of the text the key typed.
void PostKey(HWND client, const QKeyEvent& event, bool released);
// Posts a WM_CHAR for each UTF-8 byte of text an input method has composed.
void PostText(HWND client, const QString& text);

} // namespace pm
