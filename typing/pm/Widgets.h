#pragma once

// The Qt widgets behind frame and client windows. They turn Qt's events into messages.
#include "PmTypes.h"

#include <QMainWindow>
#include <QWidget>

namespace pm {

class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(HWND handle) : handle_(handle) {}

protected:
    void closeEvent(QCloseEvent* event) override; // becomes WM_CLOSE for the client

private:
    HWND handle_;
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
