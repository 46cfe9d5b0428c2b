// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/Widgets.h"

#include "pm/PmInternal.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace pm {
namespace {

// Turns Qt events into messages for the client's window. Paint, size and focus changes are sent,
// so they are handled before the Qt handler returns, while a close is posted and waits in the
// queue. The client widget keeps only a handle and looks its window up at these events, doing
// nothing when it is gone. The frame draws nothing itself: it lays out the menu bar and the client
// and asks the client to repaint.
MPARAM SizeParam(const QSize& size) {
    return MPFROM2SHORT(static_cast<USHORT>(size.width()), static_cast<USHORT>(size.height()));
}

} // namespace

FrameWidget::FrameWidget(HWND handle) : handle_(handle), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

QMenuBar* FrameWidget::MenuBar() {
    if (menuBar_ == nullptr) {
        menuBar_ = new QMenuBar(this);
        layout_->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void FrameWidget::SetClient(QWidget* client) {
    layout_->addWidget(client);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // Qt must not close the frame by itself; the client's procedure decides. The default one
    // answers WM_CLOSE by posting WM_QUIT.
    event->ignore();
    if (const HWND client = WinWindowFromID(handle_, FID_CLIENT))
        Post(client, WM_CLOSE, 0, 0);
}

// Exposes go to the window-system window, which exists from the first show on.
void FrameWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Repaints when the window leaves the minimized state or becomes active, not on the opposite
    // changes.
    if ((event->type() == QEvent::WindowStateChange && !isMinimized()) ||
        (event->type() == QEvent::ActivationChange && isActiveWindow()))
        RepaintClient();
}

bool FrameWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        RepaintClient();
    return QWidget::eventFilter(watched, event);
}

void FrameWidget::RepaintClient() {
    if (QWidget* client = PmWidget(WinWindowFromID(handle_, FID_CLIENT)))
        client->update();
}

ClientWidget::ClientWidget(HWND handle, QWidget* parent) : QWidget(parent), handle_(handle) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the area before paintEvent, so the window procedure must cover it or
    // answer WM_ERASEBACKGROUND with a nonzero value.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFont(WindowFont());
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    Window* window = Find(handle_);
    if (!window)
        return;
    QPainter painter(this);
    painter.setFont(WindowFont());
    window->Painter = &painter;
    const QRect area = event->rect();
    // Flips y to a lower-left origin and makes the right and top edges exclusive. In a widget 100
    // high, an area with top 10 and height 20 has bottom() 29, giving yBottom 70 and yTop 90.
    RECTL update{area.left(), height() - area.bottom() - 1, area.right() + 1,
                 height() - area.top()};
    if (Send(*window, WM_ERASEBACKGROUND, 0, reinterpret_cast<MPARAM>(&update)))
        painter.fillRect(area, palette().color(QPalette::Window));
    Send(*window, WM_PAINT, 0, 0);
    // WM_PAINT may have destroyed the window, so it is looked up again. The painter ends with this
    // call and its pointer must not stay behind.
    if (Window* still = Find(handle_))
        still->Painter = nullptr;
}

void ClientWidget::resizeEvent(QResizeEvent* event) {
    // Before the first resize Qt reports the old size as -1 by -1, which would become 65535 as a
    // USHORT; this raises it to 0.
    if (Window* window = Find(handle_))
        Send(*window, WM_SIZE, SizeParam(event->oldSize().expandedTo({0, 0})),
             SizeParam(event->size()));
}

void ClientWidget::keyPressEvent(QKeyEvent* event) {
    PostKey(handle_, *event, false);
}

void ClientWidget::keyReleaseEvent(QKeyEvent* event) {
    // While a key is held Qt also reports releases between the repeats. Dropping them leaves one
    // key-up, when the key is let go.
    if (!event->isAutoRepeat())
        PostKey(handle_, *event, true);
}

void ClientWidget::inputMethodEvent(QInputMethodEvent* event) {
    PostText(handle_, event->commitString());
    event->accept();
}

void ClientWidget::focusInEvent(QFocusEvent*) {
    if (Window* window = Find(handle_))
        Send(*window, WM_SETFOCUS, 0, TRUE);
}

void ClientWidget::focusOutEvent(QFocusEvent*) {
    if (Window* window = Find(handle_))
        Send(*window, WM_SETFOCUS, 0, FALSE);
}

} // namespace pm
