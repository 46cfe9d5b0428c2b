// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference of bench_typing_window_startup: a minimal Qt window that paints a word and
// reports its first paint on standard output, as the game's child does.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class MinimalWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(20, 40, QStringLiteral("words"));
        painted = true;
    }

public:
    bool painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MinimalWindow window;
    window.resize(640, 480);
    window.show();
    while (!window.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // let the paint finish
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    _exit(0);
}
