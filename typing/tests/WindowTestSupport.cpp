// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/WindowTestSupport.h"

#include "pm/PmInternal.h"
#include "pm/PmText.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The one application object of a test process; the layer uses it instead of making its own.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps references to argc and argv for its whole life, so all three are
        // static and outlive this call.
        static int argc = 1;
        static char name[] = "typing_window_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    // Ends the application while main is still running, rather than during static destruction.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// Initialising this variable registers the environment before main runs the tests; GoogleTest
// takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

struct BoxCloser::Impl {
    QTimer Timer;
};

// A modal box blocks the code that opened it but runs an event loop, so a timer polling every 30
// ms can still find the box and close it. The services and the game are captured, not copied, and
// must outlive the closer.
BoxCloser::BoxCloser(RecordingServices& services, const GameState* game)
    : impl_(std::make_unique<Impl>()) {
    impl_->Timer.setInterval(30);
    QObject::connect(&impl_->Timer, &QTimer::timeout, [this, &services, game] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Recorded before the box closes, so the flag tells whether the game was paused while the
        // box stood open; without a game it is false.
        Seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                        game && game->Paused != 0});
        // Goes into the same list as the beeps and sleeps, which lets a test check their order
        // relative to the box.
        services.Events.push_back("box " + Seen.back().Title);
        box->done(QMessageBox::Ok);
    });
    impl_->Timer.start();
}

BoxCloser::~BoxCloser() = default;

struct DialogHandler::Impl {
    QTimer Timer;
};

DialogHandler::DialogHandler(std::function<void(QWidget*)> handle)
    : impl_(std::make_unique<Impl>()) {
    impl_->Timer.setInterval(30);
    // Message boxes are left alone, so a BoxCloser can work alongside. A dialog still open at a
    // later tick is handled again and counted again, so the handler should normally close it.
    QObject::connect(&impl_->Timer, &QTimer::timeout, [this, handle] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || qobject_cast<QMessageBox*>(dialog))
            return;
        ++Handled;
        handle(dialog);
    });
    impl_->Timer.start();
}

DialogHandler::~DialogHandler() = default;

GameWindow::GameWindow(const std::string& words, bool createFile) {
    const std::string path =
        createFile ? Directory.Write("KLAVIRUN.DAT", words) : Directory.PathOf("KLAVIRUN.DAT");
    program = std::make_unique<Program>(
        handles, services, path,
        Keeping{&Settings, ResultsPath, KeysPath, false, KLAVIRUN_KEYBOARDS_SOURCE});
}

// Does nothing more if the test has already shut the program down to read its exit code.
GameWindow::~GameWindow() {
    ShutDown();
}

namespace {

// Calls painted() at each paint event of the widget it watches, before the widget paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> painted) : painted_(std::move(painted)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_();
        // False lets the event go on to the widget, which still paints.
        return false;
    }

private:
    std::function<void()> painted_;
};

} // namespace

void GameWindow::Start() {
    program->StartUp();
    // Keys and paints are of use only once the client exists and has the focus. Running out of
    // time is not reported here, hence the null check below.
    PumpUntil([this] { return ClientWidget() && ClientWidget()->hasFocus(); });
    if (QWidget* client = ClientWidget()) {
        // Updated at each paint, so ResultsShown turns false again when a running game is painted.
        paintWatch_ =
            std::make_unique<PaintWatch>([this] { ResultsShown = program->Game.GameOver != 0; });
        client->installEventFilter(paintWatch_.get());
    }
}

QWidget* GameWindow::ClientWidget() const {
    return PmWidget(handles.hwndClient);
}
QWidget* GameWindow::FrameWidget() const {
    return PmWidget(handles.hwndFrame);
}

// Matches the start of the text, mnemonic ampersand included: "Spea" finds "Spea&k words", but
// "Speak" would not. Null if nothing matches.
QAction* GameWindow::MenuItem(const char* text) const {
    QMenuBar* bar = FrameWidget()->findChild<QMenuBar*>();
    for (QAction* action : bar->actions()[0]->menu()->actions()) {
        if (action->text().startsWith(QString::fromUtf8(text))) {
            return action;
        }
    }
    return nullptr;
}

bool GameWindow::DispatchOne() {
    QMSG qmsg;
    if (!WinPeekMsg(handles.hab, &qmsg, 0, 0, 0, PM_REMOVE))
        return false;
    // The quit message is noted instead of dispatched, and counts as a message taken.
    if (qmsg.msg == WM_QUIT) {
        QuitSeen = true;
        return true;
    }
    WinDispatchMsg(handles.hab, &qmsg);
    return true;
}

bool GameWindow::PumpUntil(const std::function<bool()>& done, int limitMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The condition is tested before the clock and before each message, so one that already holds
    // succeeds without dispatching anything.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Nothing to dispatch, nor any event of Qt's (WinPeekMsg handed it those): look again
        // in a moment, without holding the processor meanwhile.
        if (!DispatchOne())
            QThread::msleep(1);
    }
    return true;
}

bool GameWindow::PumpUntilResultsShown() {
    return PumpUntil([this] { return ResultsShown; });
}

bool GameWindow::PumpPending() {
    // WinPeekMsg hands Qt its events whenever the queue is empty; the queue stays empty once
    // they have posted nothing more.
    while (DispatchOne()) {
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Qt's events may have posted new messages to the queue; these are drained too.
    while (DispatchOne()) {
    }
    return true;
}

// Sent straight to the client, whichever widget has the focus; both events are delivered before
// this returns.
void GameWindow::Key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(ClientWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(ClientWidget(), &release);
}

void GameWindow::Type(const std::string& utf8) {
    for (const QChar c : QString::fromStdString(utf8)) {
        // Qt's codes for Latin letters equal their upper-case code points: "a" gives 0x41, Key_A,
        // and "é" gives 0xC9, Key_Eacute.
        const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        Key(key, Qt::NoModifier, QString(c));
    }
}

int GameWindow::ShutDown() {
    // Only the first call yields the program's exit code; later ones give -1.
    if (ShutDownDone)
        return -1;
    ShutDownDone = true;
    return program->ShutDown();
}

QImage GrabClient(QWidget* client) {
    // Renders the widget afresh instead of reading the screen, in the same pixel format as
    // ExpectedClient.
    return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ExpectedClient(QSize size, const std::vector<TextAt>& texts) {
    const QPalette palette = QGuiApplication::palette();
    const QColor background = palette.color(QPalette::Window);
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(pm::WindowFont());
    const QFontMetrics measure(painter.font());
    for (const TextAt& text : texts) {
        const std::u32string decoded = DecodeText(text.Text);
        const QString shown = QString::fromUcs4(decoded.data(), qsizetype(decoded.size()));
        // Y counts upwards from the bottom edge: in a client 400 high, Y = 100 puts the baseline
        // at 300.
        const int baseline = size.height() - text.Y;
        // Each text clears its own box first, so where texts overlap the later one covers the
        // earlier.
        painter.fillRect(QRect(text.X, baseline - measure.ascent(),
                               measure.horizontalAdvance(shown), measure.height()),
                         background);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QPoint(text.X, baseline), shown);
    }
    return image;
}

int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

std::set<std::string> GameWindow::PumpUntilWordsFall(std::size_t count) {
    std::set<std::string> fallen;
    // Words are gathered at every look, so one that has since left the screen still counts, and
    // repeats count once. On a timeout the set holds fewer than count.
    PumpUntil([&] {
        for (const WordSlot& slot : program->Game.Slots)
            if (slot.X != 0)
                fallen.insert(slot.Text.data());
        return fallen.size() >= count;
    });
    return fallen;
}

bool Falls(const GameState& game, const char* word) {
    for (const WordSlot& slot : game.Slots)
        if (slot.X != 0 && std::strcmp(slot.Text.data(), word) == 0)
            return true;
    return false;
}
