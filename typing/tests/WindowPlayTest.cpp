// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing in the real window: what is painted, typing words away, UTF-8 keys, the results.
#include "tests/StagedGame.h"
#include "tests/WindowTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPalette>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

std::vector<TextAt> FallingWords(const GameState& game) {
    std::vector<TextAt> texts;
    for (const WordSlot& slot : game.Slots)
        if (slot.X != 0)
            texts.push_back({slot.X, slot.Y, slot.Text.data()});
    return texts;
}

TEST(WindowPlay, fallingWordsArePaintedAtTheirPlacesAndOthersNot) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    staged::HoldStill(game); // the words stay where the test puts them
    staged::NoWords(game);
    staged::Word(game, 0, "keyboard", 1, game.ClientHeight - game.CharHeight - 2);
    staged::Word(game, 3, "café", 200, 150);                          // UTF-8
    staged::Word(game, 29, "\xe9t\xe9", 300, 40);                     // not UTF-8: Latin-1
    std::snprintf(game.Slots[5].Text.data(), SlotTextSize, "hidden"); // a free slot's old word
    std::snprintf(game.Typed.data(), TypedSize, "typed");             // never shown

    const QImage painted = GrabClient(window.ClientWidget());
    EXPECT_EQ(painted.size(), QSize(game.ClientWidth, game.ClientHeight));
    EXPECT_EQ(DifferentPixels(painted, ExpectedClient(painted.size(), FallingWords(game))), 0);
    EXPECT_GT(DifferentPixels(painted, ExpectedClient(painted.size(), {})), 0);
}

// The field takes the desktop's colours, dark ones too, and the meaning of a landed word reads
// on them: a light red on a dark field, a dark red on a light one.
TEST(WindowPlay, theFieldFollowsTheDesktopPalette) {
    GameWindow window;
    window.Start();
    const QPalette before = QApplication::palette();
    for (const bool dark : {true, false}) {
        QPalette palette = before;
        palette.setColor(QPalette::Window,
                         dark ? QColor(0x2A, 0x2E, 0x32) : QColor(0xF4, 0xF1, 0xE8));
        palette.setColor(QPalette::WindowText,
                         dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x10, 0x10, 0x10));
        QApplication::setPalette(palette);
        window.PumpPending(); // the change reaches the widgets as a posted event
        GameState& game = window.program->Game;
        staged::HoldStill(game);
        staged::NoWords(game);
        staged::Word(game, 0, "keyboard", 20, 200);
        const QImage painted = GrabClient(window.ClientWidget());
        EXPECT_EQ(painted.pixelColor(1, 1), palette.color(QPalette::Window));
        EXPECT_EQ(DifferentPixels(painted, ExpectedClient(painted.size(), FallingWords(game))), 0);

        std::snprintf(game.Landed.Text.data(), game.Landed.Text.size(), "%s", "meaning");
        game.Landed.X = 20;
        game.Landed.Y = 100;
        const QImage landed = GrabClient(window.ClientWidget());
        int reds = 0;
        for (int y = 0; y < landed.height(); ++y)
            for (int x = 0; x < landed.width(); ++x) {
                const QColor colour = landed.pixelColor(x, y);
                if (colour.hslSaturation() > 200 && (colour.hue() < 10 || colour.hue() > 350)) {
                    ++reds;
                    EXPECT_EQ(colour.lightness() > 128, dark) << x << "," << y;
                }
            }
        EXPECT_GT(reds, 10);
        game.Landed.X = 0;
    }
    QApplication::setPalette(before);
}

// Off by default: the field shows only the falling words. On, a line of figures stands at the
// top right of a game under way, and nothing else changes; the typed text stays unseen.
TEST(WindowPlay, showFiguresWhilePlayingAddsOneLineAtTheTopRight) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    QAction* figures = window.MenuItem("Show &figures");
    ASSERT_NE(figures, nullptr);
    EXPECT_FALSE(figures->isChecked());
    window.Type("x ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.Started != 0; }));
    staged::HoldStill(game);
    staged::NoWords(game);
    staged::Word(game, 0, "keyboard", 20, 100);
    std::snprintf(game.Typed.data(), TypedSize, "typed");
    const QImage plain = GrabClient(window.ClientWidget());
    EXPECT_EQ(DifferentPixels(plain, ExpectedClient(plain.size(), FallingWords(game))), 0);

    figures->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return figures->isChecked(); }));
    EXPECT_EQ(window.Settings.Values["ShowFigures"], "1");
    const QImage shown = GrabClient(window.ClientWidget());
    int outside = 0;
    int leftHalf = 0;
    int rightHalf = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != plain.pixel(x, y)) {
                outside += y > 2 * game.CharHeight;
                (x < shown.width() / 2 ? leftHalf : rightHalf) += 1;
            }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(rightHalf, 50);
    EXPECT_GT(rightHalf, leftHalf);
}

// Ticks repaint only where words were and are, so what reaches the screen (not a fresh paint
// of the whole client) must hold the words where they are now and no trace of where they were.
TEST(WindowPlay, theScreenShowsNoTrailOfFallenWords) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    window.FrameWidget()->resize(300, 150); // words reach the bottom after a few ticks
    window.Key(Qt::Key_H, Qt::ControlModifier);
    int lastY = 0;
    ASSERT_TRUE(window.PumpUntil([&] {
        // Slot 0 holds a new word once its first has reached the bottom.
        const bool refilled = game.Slots[0].X != 0 && game.Slots[0].Y > lastY && lastY != 0;
        lastY = game.Slots[0].X != 0 ? game.Slots[0].Y : lastY;
        return refilled && game.OnScreen >= 3;
    }));
    staged::HoldStill(game); // no more ticks: the screen catches up with the game
    window.PumpPending();

    QWidget* client = window.ClientWidget();
    const QPoint origin = client->mapTo(window.FrameWidget(), QPoint(0, 0));
    const QImage screen = window.FrameWidget()
                              ->screen()
                              ->grabWindow(window.FrameWidget()->winId(), origin.x(), origin.y(),
                                           client->width(), client->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(DifferentPixels(screen, ExpectedClient(client->size(), FallingWords(game))), 0);
}

TEST(WindowPlay, aWordTypedRightIsGoneFromTheNextPaint) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    window.Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(window.PumpUntil([&] { return game.OnScreen >= 2; }));
    const auto slot = std::find_if(game.Slots.begin(), game.Slots.end(),
                                   [](const WordSlot& s) { return s.X != 0; });
    const std::string word = slot->Text.data();
    EXPECT_EQ(DifferentPixels(GrabClient(window.ClientWidget()),
                              ExpectedClient(window.ClientWidget()->size(), FallingWords(game))),
              0);

    window.Type(word + " ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 1; }));
    EXPECT_EQ(game.RightWords, 1);
    EXPECT_EQ(slot->X, 0);
    EXPECT_EQ(game.Started, 1);
    const std::vector<TextAt> left = FallingWords(game);
    EXPECT_TRUE(
        std::none_of(left.begin(), left.end(), [&](const TextAt& t) { return t.Text == word; }));
    EXPECT_EQ(DifferentPixels(GrabClient(window.ClientWidget()),
                              ExpectedClient(window.ClientWidget()->size(), left)),
              0);
    EXPECT_NE(
        std::find(window.services.Events.begin(), window.services.Events.end(), "beep 2000/40"),
        window.services.Events.end());
}

TEST(WindowPlay, aKeyThatTypesAnAccentedLetterDeliversItsUtf8Bytes) {
    GameWindow window;
    window.Start();
    GameState& game = window.program->Game;
    staged::HoldStill(game);
    staged::Word(game, 7, "café", 100, 200);
    window.Type("café");
    ASSERT_TRUE(window.PumpUntil([&] { return std::string(game.Typed.data()).size() == 5; }));
    EXPECT_STREQ(game.Typed.data(), "café");
    // A dead key and a letter, composed by an input method into one letter.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("é"));
    QCoreApplication::sendEvent(window.ClientWidget(), &composed);
    window.PumpPending();
    EXPECT_STREQ(game.Typed.data(), "caféé");
    window.Key(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 1; }));
    EXPECT_EQ(game.RightWords, 0);
    window.Type("café ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 2; }));
    EXPECT_EQ(game.RightWords, 1);
    EXPECT_EQ(game.Slots[7].X, 0);
}

// The results of a game of 30 submissions, 20 right, 120 seconds long; also across midnight. The
// game's time stops at its end, so the figures hold still however long they stay on screen.
TEST(WindowPlay, theResultsShowTheThreeLinesExactly) {
    struct Case {
        const char* Name;
        float StartTime;
        TimeOfDay Now;
    };
    const Case cases[] = {
        {"same day", 3600, {1, 2, 0, 0}},
        {"across midnight", 86340, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameWindow window;
        window.Start();
        GameState& game = window.program->Game;
        window.services.FixedTime = c.Now;
        staged::Typed(game, 30, 20);
        staged::Ended(game, c.StartTime,
                      static_cast<float>(c.Now.Hours * 3600 + c.Now.Minutes * 60));

        const QImage painted = GrabClient(window.ClientWidget());
        const int top = game.ClientHeight - 60;
        const std::vector<TextAt> lines{
            {10, top, "That's 15 words. You got 20 words right, "},
            {10, top - 2 * game.CharHeight, "and your WPM=15.0, correct WPM=10.0"},
            {10, top - 4 * game.CharHeight, "Select \"Restart\" for another game."},
        };
        EXPECT_EQ(DifferentPixels(painted, ExpectedClient(painted.size(), lines)), 0);
        // Painted again much later, as after Options was opened and closed: the same figures.
        window.services.FixedTime = TimeOfDay{c.Now.Hours, c.Now.Minutes + 45, 0, 0};
        const QImage later = GrabClient(window.ClientWidget());
        EXPECT_EQ(DifferentPixels(later, painted), 0);
    }
}

} // namespace
