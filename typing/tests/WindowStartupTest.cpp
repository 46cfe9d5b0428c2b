// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and end of the real window: title, menu, icons, the missing word file, F3 and Close.
#include "tests/WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

QList<QAction*> OptionItems(QWidget* frame) {
    QMenuBar* bar = frame->findChild<QMenuBar*>();
    const QList<QAction*> top = bar->actions();
    if (top.size() != 1 || !top[0]->menu())
        return {};
    return top[0]->menu()->actions();
}

TEST(WindowStartup, theWindowIsTitledAndHasTheOptionsMenuWithItsChecksAndIcon) {
    GameWindow window;
    window.Start();
    QWidget* frame = window.FrameWidget();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Klavirun!");
    EXPECT_TRUE(frame->isVisible());

    QMenuBar* bar = frame->findChild<QMenuBar*>();
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&Options");
    struct Item {
        const char* Text;
        bool Checked;
        bool Enabled = true;
    };
    // A word list plays: the two items of a tutor dictionary are greyed.
    const Item expected[] = {
        {"&Easy   \tCtrl+E", true},
        {"&Medium \tCtrl+M", false},
        {"&Hard   \tCtrl+H", false},
        {"&Restart\tCtrl+R", false},
        {"&Sound  \tCtrl+S", true},
        {"Respect &Case\tCtrl+C", false},
        {"&About  \tCtrl+A", false},
        {"&Word list...", false},
        {"&Lessons...", false, false},
        {"&Due words first", true, false},
        {"Resul&ts...", false},
        {"&Practise weak keys", false},
        {"Show &figures while playing", false},
        {"Lear&n letters", false},
        {"Spea&k words", false},
        {"Hear and t&ype", false},
    };
    const QList<QAction*> items = OptionItems(frame);
    ASSERT_EQ(items.size(), std::ssize(expected));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text().toStdString(), expected[i].Text);
        EXPECT_EQ(items[i]->isChecked(), expected[i].Checked) << expected[i].Text;
        EXPECT_EQ(items[i]->isEnabled(), expected[i].Enabled) << expected[i].Text;
    }

    const QList<QSize> sizes = frame->windowIcon().availableSizes();
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0], QSize(32, 32));
    EXPECT_EQ(window.program->Game.Difficulty, 1400);
    EXPECT_TRUE(window.services.Events.empty()); // no beep, no warning
}

bool ImagePluginLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/imageformats/") != std::string::npos)
            return true;
    return false;
}

// The menu bar's extension button, shown when the bar is too narrow for its menus, draws the
// style's own icon; but only drawing it reads the icon, which loads the image format plugins.
TEST(WindowStartup, theMenuBarsExtensionIconIsTheStylesAndIsReadOnlyWhenDrawn) {
    GameWindow window;
    window.Start();
    QMenuBar* bar = window.FrameWidget()->findChild<QMenuBar*>();
    auto* extension = bar->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(ImagePluginLoaded());

    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const QImage own = style->baseStyle()
                           ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                           .pixmap(16, 16)
                           .toImage();
    const QImage drawn = extension->icon().pixmap(16, 16).toImage();
    EXPECT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, own);
}

TEST(WindowStartup, withoutTheWordFileTheWarningShowsAndTheProgramEndsWithCodeOne) {
    GameWindow window("", false);
    BoxCloser closer(window.services);
    window.program->StartUp();
    window.program->MessageLoop(); // ends at once: the quit message waits in the queue
    EXPECT_EQ(window.ShutDown(), 1);

    ASSERT_EQ(closer.Seen.size(), 1u);
    EXPECT_EQ(closer.Seen[0].Title, "Oops!");
    EXPECT_EQ(closer.Seen[0].Text, "Cannot find KLAVIRUN.DAT");
    // Three rising beeps and the two-second wait come before the box.
    const std::vector<std::string> expected{"beep 1000/100", "beep 2000/100", "beep 3000/100",
                                            "sleep 2000", "box Oops!"};
    EXPECT_EQ(window.services.Events, expected);
    for (const WordSlot& slot : window.program->Game.Slots)
        EXPECT_EQ(slot.X, 0);
}

// Each way of closing ends the real message loop, with exit code 0.
TEST(WindowStartup, F3AndCloseEndTheMessageLoopWithCodeZero) {
    const std::vector<std::function<void(GameWindow&)>> closers{
        [](GameWindow& w) { w.Key(Qt::Key_F3); },
        [](GameWindow& w) { w.FrameWidget()->close(); },
    };
    for (const auto& close : closers) {
        GameWindow window;
        window.Start();
        GameWindow* target = &window;
        QTimer::singleShot(100, [target, &close] { close(*target); });
        window.program->MessageLoop(); // returns: the loop has ended
        EXPECT_EQ(window.ShutDown(), 0);
    }
}

} // namespace
