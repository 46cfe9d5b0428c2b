// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the real game window under Qt's offscreen platform: a program started as main() does,
// with a recording substitute for beeps, waits and (when a test fixes it) the clock.
#include "app/Program.h"
#include "app/SettingsStore.h"
#include "tests/FixtureFiles.h"
#include "tests/RecordingServices.h"

#include <QImage>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAction;
class QObject;
class QMessageBox;

// A message box seen by BoxCloser: its title and its text.
struct SeenBox {
    std::string Title;
    std::string Text;
    bool GamePaused = false;
};

// Closes every modal message box shortly after it opens, noting what it showed.
class BoxCloser {
public:
    explicit BoxCloser(RecordingServices& services, const GameState* game = nullptr);
    ~BoxCloser();
    std::vector<SeenBox> Seen;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Hands each modal dialog other than a message box to handle() shortly after it opens; the
// handler closes it.
class DialogHandler {
public:
    explicit DialogHandler(std::function<void(QWidget*)> handle);
    ~DialogHandler();
    int Handled = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Settings kept in memory for one test.
class MemorySettings : public SettingsStore {
public:
    std::optional<std::string> Read(const std::string& key) override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Write(const std::string& key, const std::string& value) override { Values[key] = value; }
    std::map<std::string, std::string> Values;
};

// A started game program on a word file of its own, with settings in memory and a results
// file and a keys file in its directory.
class GameWindow {
public:
    explicit GameWindow(const std::string& words = "keyboard letters window typewriter practice "
                                                   "alphabet melody garden falling\n",
                        bool createFile = true);
    ~GameWindow();

    // Start-up as main() does it, then messages until the window has the focus.
    void Start();
    HWND Client() const { return handles.hwndClient; }
    HWND Frame() const { return handles.hwndFrame; }
    QWidget* ClientWidget() const;
    QWidget* FrameWidget() const;
    // The Options menu's item whose text starts with text ("&Medium", "Respect"); null if none.
    QAction* MenuItem(const char* text) const;

    // Dispatches messages until done() holds. A WM_QUIT sets QuitSeen. False when it never did:
    // the limit, far beyond any wait a test means, only keeps a failing test from hanging, so
    // that a loaded machine makes no test fail.
    bool PumpUntil(const std::function<bool()>& done, int limitMs = 60000);
    // Dispatches messages until the client's latest paint showed a finished game's results
    // (which also stops the game's timer).
    bool PumpUntilResultsShown();
    // Dispatches every message posted and every event Qt holds (input, paints) until none is
    // left: what a key sent or a command triggered has then been done.
    bool PumpPending();
    // Dispatches messages until count different words have been seen falling; the words seen.
    std::set<std::string> PumpUntilWordsFall(std::size_t count);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    void Type(const std::string& utf8);
    int ShutDown();

    TempDir Directory;
    WindowHandles handles;
    RecordingServices services{handles};
    MemorySettings Settings;
    std::string ResultsPath = Directory.PathOf("results");
    std::string KeysPath = Directory.PathOf("keys");
    std::unique_ptr<Program> program;
    bool QuitSeen = false;
    bool ShutDownDone = false;
    bool ResultsShown = false; // whether the client's latest paint showed a finished game

private:
    // One message dispatched, if one was waiting.
    bool DispatchOne();
    std::unique_ptr<QObject> paintWatch_;
};

// Whether a slot in use shows word.
bool Falls(const GameState& game, const char* word);

// The client as it paints now, and what the same font paints for the given texts in the
// application palette's text colour on its window colour.
QImage GrabClient(QWidget* client);
struct TextAt {
    int X;
    int Y; // baseline, from the bottom
    std::string Text;
};
QImage ExpectedClient(QSize size, const std::vector<TextAt>& texts);
// The number of pixels that differ.
int DifferentPixels(const QImage& a, const QImage& b);
