// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Word lists in the real window: choosing another, a file with no usable word, and a word file
// that is missing or cannot be read.
#include "tests/WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Types path into the file dialog's name field and accepts it, as a player may. (selectFile
// leaves the field alone once it has the focus, which made the choice depend on timing.)
void TypeAndAccept(QWidget* dialog, const std::string& path) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    static_cast<QDialog*>(files)->done(QDialog::Accepted);
}

std::function<void(QWidget*)> Choose(const std::string& path) {
    return [path](QWidget* dialog) { TypeAndAccept(dialog, path); };
}

const char* const OtherWords = "quokka quokka quokka quokka quokka\n";

TEST(WindowWordList, aListChosenFromTheMenuStartsANewGameOnItAndIsRemembered) {
    GameWindow window;
    const std::string other = window.Directory.Write("other.txt", OtherWords);
    window.Start();
    GameState& game = window.program->Game;
    window.Key(Qt::Key_M, Qt::ControlModifier);
    window.Type("x ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.WordsTyped == 1; }));

    DialogHandler handler(Choose(other));
    window.MenuItem("&Word list")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return window.program->WordFile() == other; }));
    EXPECT_EQ(game.WordsTyped, 0);
    EXPECT_EQ(game.Started, 0);
    EXPECT_EQ(game.Difficulty, 700); // settings survive, as with Restart
    EXPECT_EQ(window.Settings.Values["WordList"], other);
    EXPECT_TRUE(window.PumpUntil([&] { return Falls(game, "quokka"); }));
}

// Every column of the file list shows its contents whole: size, type and date are never cut to
// "24....KiB" or "pla...ent", and the name keeps room of its own.
TEST(WindowWordList, theWordListDialogOpensWideEnoughForItsColumns) {
    GameWindow window;
    window.Directory.Write("a plain text word list.txt", std::string(24 * 1024, 'a'));
    window.Start();
    // A larger font, as on a screen of high resolution: fixed column widths would cut it.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(before.pointSizeF() * 1.6);
    QApplication::setFont(large);
    std::vector<std::pair<int, int>> columns; // shown width, width wanted
    int nameWidth = 0;
    int rows = 0;
    int dialogWidth = 0;
    int sidebarWidth = 0;
    int screenWidth = 0;
    DialogHandler handler([&](QWidget* dialog) {
        auto* view = dialog->findChild<QTreeView*>();
        auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
        QElapsedTimer waited;
        waited.start();
        while (model && view->model()->rowCount(view->rootIndex()) < 2 && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        if (view) {
            rows = view->model()->rowCount(view->rootIndex());
            nameWidth = view->header()->sectionSize(0);
            dialogWidth = dialog->width();
            screenWidth = dialog->screen()->availableSize().width();
            if (auto* sidebar = dialog->findChild<QWidget*>("sidebar"))
                sidebarWidth = sidebar->width();
            const QFontMetrics metrics(view->font());
            for (int column = 1; column < view->header()->count(); ++column) {
                if (view->header()->isSectionHidden(column))
                    continue;
                int wanted = view->header()->sectionSizeHint(column);
                for (int row = 0; row < rows; ++row) {
                    const QString text =
                        model->index(row, column, view->rootIndex()).data().toString();
                    wanted = std::max(wanted, metrics.horizontalAdvance(text));
                }
                columns.emplace_back(view->header()->sectionSize(column), wanted);
            }
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    window.MenuItem("&Word list")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return handler.Handled > 0; }));
    QApplication::setFont(before);
    EXPECT_GE(rows, 2); // the game's word file and the other list
    ASSERT_EQ(columns.size(), 3u);
    const int nameWanted = QFontMetrics(large).horizontalAdvance("a plain text word list.txt");
    int allWanted = sidebarWidth + nameWanted;
    for (const auto& [shown, wanted] : columns) {
        EXPECT_GE(shown, wanted);
        allWanted += wanted;
    }
    EXPECT_GE(nameWidth, nameWanted);
    // No column pushed out of sight either, as far as the screen allows.
    EXPECT_GE(dialogWidth, std::min(allWanted, screenWidth));
}

// Named by its bare name on the command line, KLAVIRUN.DAT is remembered by its full path, so a
// later plain start elsewhere plays it; the directory's own KLAVIRUN.DAT, not named, is not.
TEST(WindowWordList, aWordFileNamedByItsBareNameIsRememberedByItsFullPath) {
    const auto start = std::filesystem::current_path();
    for (const bool named : {true, false}) {
        GameWindow window;
        std::filesystem::current_path(window.Directory.PathOf(""));
        window.program =
            std::make_unique<Program>(window.handles, window.services, "KLAVIRUN.DAT",
                                      Keeping{&window.Settings, window.ResultsPath}, named);
        window.Start();
        std::filesystem::current_path(start);
        if (named)
            EXPECT_EQ(window.Settings.Values["WordList"], window.Directory.PathOf("KLAVIRUN.DAT"));
        else
            EXPECT_EQ(window.Settings.Values.count("WordList"), 0u);
    }
}

TEST(WindowWordList, aChosenFileThatCannotBeReadLeavesTheGameAsItWas) {
    GameWindow window;
    const std::string folder = window.Directory.PathOf("folder");
    std::filesystem::create_directory(folder);
    window.Start();
    BoxCloser closer(window.services);
    const std::string before = window.program->WordFile();
    DialogHandler handler([&](QWidget* dialog) {
        // The dialog lists only existing files; a path typed into it may still be anything.
        TypeAndAccept(dialog, folder + "/missing.txt");
    });
    window.MenuItem("&Word list")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return !closer.Seen.empty(); }));
    EXPECT_EQ(closer.Seen[0].Text, "Cannot find " + folder + "/missing.txt");
    EXPECT_EQ(window.program->WordFile(), before);
}

// The engine tells of a file with no usable word once; the warning names the file and goes
// straight on to the file dialog.
TEST(WindowWordList, aFileWithNoUsableWordIsNamedAndAnotherCanBeChosen) {
    GameWindow window;
    const std::string other = window.Directory.Write("other.txt", OtherWords);
    BoxCloser closer(window.services);
    DialogHandler handler(Choose(other));
    window.Start();
    window.services.NoUsableWord(); // as the engine does inside a tick
    ASSERT_TRUE(window.PumpUntil([&] { return window.program->WordFile() == other; }));
    ASSERT_EQ(closer.Seen.size(), 1u);
    EXPECT_EQ(closer.Seen[0].Title, "Oops!");
    const std::string& text = closer.Seen[0].Text;
    EXPECT_TRUE(text.starts_with("There is no usable word in " +
                                 window.Directory.PathOf("KLAVIRUN.DAT") + ".\n"))
        << text;
    EXPECT_NE(text.find("3 to 19 letters"), std::string::npos);
    EXPECT_TRUE(window.PumpUntil([&] { return Falls(window.program->Game, "quokka"); }));
    EXPECT_EQ(closer.Seen.size(), 1u);
}

TEST(WindowWordList, aBinaryFileIsRefusedAsNotTextAndNamed) {
    GameWindow window(std::string("\x7f"
                                  "ELF\x02\x01\x01",
                                  7) +
                      std::string(64, '\0') + "\n");
    const std::string other = window.Directory.Write("other.txt", OtherWords);
    BoxCloser closer(window.services);
    DialogHandler handler(Choose(other));
    window.Start();
    ASSERT_TRUE(window.PumpUntil([&] { return window.program->WordFile() == other; }));
    ASSERT_EQ(closer.Seen.size(), 1u);
    EXPECT_TRUE(closer.Seen[0].Text.starts_with(window.Directory.PathOf("KLAVIRUN.DAT") +
                                                " is not a text file"))
        << closer.Seen[0].Text;
}

TEST(WindowWordList, aWordFileThatCannotBeOpenedIsNamedWithItsReason) {
    struct Case {
        const char* Name;
        const char* FileName;
        std::function<void(const std::string&)> Make;
        const char* Expected; // with <path> for the file's path
    };
    const Case cases[] = {
        {"missing word file named by the player", "mine.txt", [](const std::string&) {},
         "Cannot find <path>"},
        {"KLAVIRUN.DAT that is a directory", "KLAVIRUN.DAT",
         [](const std::string& path) { std::filesystem::create_directory(path); },
         "Cannot find KLAVIRUN.DAT\nIt is a directory, not a file."},
        {"KLAVIRUN.DAT that is a FIFO", "KLAVIRUN.DAT",
         [](const std::string& path) { mkfifo(path.c_str(), 0600); },
         "Cannot find KLAVIRUN.DAT\nIt is a pipe (FIFO), not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string path = dir.PathOf(c.FileName);
        c.Make(path);
        WindowHandles handles;
        RecordingServices services(handles);
        Program program(handles, services, path);
        BoxCloser closer(services);
        program.StartUp();
        program.MessageLoop();
        EXPECT_EQ(program.ShutDown(), 1);
        ASSERT_EQ(closer.Seen.size(), 1u);
        std::string expected = c.Expected;
        if (const auto at = expected.find("<path>"); at != std::string::npos)
            expected.replace(at, 6, path);
        EXPECT_EQ(closer.Seen[0].Text, expected);
    }
}

TEST(WindowWordList, aTutorDictionaryPlaysItsMeaningsAndIsReadAgainByTheNextGame) {
    GameWindow window;
    const std::string dictionary =
        window.Directory.Write("lessons.txt", DictionaryRecord("1", "KEDI", "CAT"));
    window.Start();
    GameState& game = window.program->Game;
    DialogHandler handler(Choose(dictionary));
    window.MenuItem("&Word list")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "KEDI"); }));
    window.Type("cat ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.RightWords == 1; }));

    window.Directory.Write("lessons.txt", DictionaryRecord("1", "KOPEK", "DOG"));
    window.MenuItem("&Restart")->trigger();
    ASSERT_TRUE(window.PumpUntil([&] { return Falls(game, "KOPEK"); }));
    window.Type("dog ");
    ASSERT_TRUE(window.PumpUntil([&] { return game.RightWords == 1; }));
    EXPECT_EQ(window.ShutDown(), 0);
    EXPECT_TRUE(std::filesystem::exists(dictionary + ".reviews"));
}

} // namespace
