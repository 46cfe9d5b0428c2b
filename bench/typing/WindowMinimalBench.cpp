// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The references of the window benchmarks, a minimal Qt window in two ways:
//   bench_typing_window_minimal              paints a word, reports its first paint on standard
//                                            output and exits, as the game's child does
//                                            (bench_typing_window_startup);
//   bench_typing_window_minimal --play MS    moves one word down a line every MS milliseconds
//                                            until it is killed: the least the game must do
//                                            while it plays (real-play-cpu.sh).
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

class MinimalWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(20, y_, QStringLiteral("words"));
        painted = true;
    }

public:
    // One line down, as a falling word moves at a tick; only its old and new places repaint.
    void Fall() {
        const int line = fontMetrics().height() + 1;
        const int old = y_;
        y_ = y_ + line < height() ? y_ + line : line;
        const int width = fontMetrics().horizontalAdvance(QStringLiteral("words"));
        update(QRect(20, old - line, width, line * 2));
        update(QRect(20, y_ - line, width, line * 2));
    }

    bool painted = false;

private:
    int y_ = 40;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MinimalWindow window;
    window.resize(640, 480);
    window.show();
    if (argc == 3 && std::strcmp(argv[1], "--play") == 0) {
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, &window, &MinimalWindow::Fall);
        ticks.start(std::stoi(argv[2]));
        return QApplication::exec();
    }
    while (!window.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // let the paint finish
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    _exit(0);
}
