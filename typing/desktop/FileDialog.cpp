// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/FileDialog.h"

#include "pm/PmDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

std::optional<std::string> WinFileDialog(HWND owner, const std::string& title,
                                         const std::string& startDirectory,
                                         const std::vector<std::string>& places,
                                         const std::vector<std::string>& filters) {
    if (!QApplication::instance())
        return std::nullopt;
    QWidget* parent = WinDialogParent(owner);
    QFileDialog dialog(parent, QString::fromStdString(title),
                       QFile::decodeName(startDirectory.c_str()));
    dialog.setObjectName(QStringLiteral("WinFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog: the same on every desktop, and one a test can drive.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList nameFilters;
    for (const std::string& filter : filters)
        nameFilters << QString::fromStdString(filter);
    dialog.setNameFilters(nameFilters);
    QList<QUrl> sidebar = dialog.sidebarUrls();
    for (const std::string& place : places) {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(place.c_str()));
        if (!place.empty() && !sidebar.contains(url))
            sidebar.append(url);
    }
    dialog.setSidebarUrls(sidebar);
    // Wide enough for every column of the list: size, type and date as long as they come, and a
    // name of a good length; Qt's own width cuts them to "24....KiB" and "pla...ent".
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* files = dialog.findChild<QTreeView*>()) {
        for (int column = 1; column < files->header()->count(); ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QFontMetrics metrics(dialog.font());
    const QString samples[] = {
        QStringLiteral("a word list of a good long name.txt"), QStringLiteral("999.9 KiB"),
        QStringLiteral("plain text document"),
        QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat)};
    int wanted = 64; // frame, margins and a scroll bar
    if (const auto* sidebarView = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
        wanted += sidebarView->sizeHint().width();
    for (const QString& sample : samples)
        wanted += metrics.horizontalAdvance(sample) + 2 * metrics.averageCharWidth();
    QSize size = dialog.sizeHint().expandedTo(QSize(wanted, metrics.height() * 26));
    if (const QScreen* screen = parent ? parent->screen() : dialog.screen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size);
    if (WinRunDialog(owner, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // File names are bytes on this system; Qt hands them back in its own encoding of them.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}
