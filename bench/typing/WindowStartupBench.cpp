// Start-up to the first painted frame of the game window, against a minimal Qt window program
// measured the same way in the same run. Goal: ratio at most 1.3.
// The parent starts itself as a child for each program, many times by turns, and times from
// the start of the child to the child's report of its first paint.
#include "Program.h"
#include "WindowBenchSupport.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Notes the first paint of any widget.
class PaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

class MinimalWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(20, 40, QStringLiteral("words"));
    }
};

[[noreturn]] void ReportWhenPainted(PaintWatch& watch) {
    while (!watch.Painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // let the paint finish
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    _exit(0);
}

[[noreturn]] void RunChild(const char* which, const char* words) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    PaintWatch watch;
    app.installEventFilter(&watch);
    if (std::strcmp(which, "minimal") == 0) {
        MinimalWindow window;
        window.resize(640, 480);
        window.show();
        ReportWhenPainted(watch);
    }
    WindowHandles handles;
    TimingServices services(handles);
    Program program(handles, services, words);
    program.StartUp();
    ReportWhenPainted(watch);
}

double TimeChild(const char* self, const char* which, const char* words) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(which),
                    const_cast<char*>(words), nullptr};
    pid_t pid = 0;
    const auto start = BenchClock::now();
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char buffer[32] = {};
    const ssize_t got = spawned == 0 ? read(pipeFds[0], buffer, sizeof buffer - 1) : -1;
    const auto end = BenchClock::now();
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    if (got <= 0 || std::strncmp(buffer, "painted", 7) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatform();
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        RunChild(argv[2], argv[3]);

    const auto words = MakeWordFile();
    constexpr int Runs = 9;
    std::vector<double> game;
    std::vector<double> minimal;
    for (int run = 0; run < Runs; ++run) {
        minimal.push_back(TimeChild("/proc/self/exe", "minimal", words.c_str()));
        game.push_back(TimeChild("/proc/self/exe", "klavirun", words.c_str()));
    }
    std::filesystem::remove(words);
    if (std::count(game.begin(), game.end(), -1.0) +
        std::count(minimal.begin(), minimal.end(), -1.0)) {
        std::puts("a child did not report its first paint");
        return 1;
    }
    const double ratio = Median(game) / Median(minimal);
    std::printf("first paint, median of %d: klavirun %.1f ms, minimal Qt window %.1f ms, ratio "
                "%.2f -> %s\n",
                Runs, Median(game), Median(minimal), ratio, ratio <= 1.3 ? "ok" : "MISSED");
    return ratio <= 1.3 ? 0 : 1;
}
