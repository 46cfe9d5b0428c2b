#include "FileDialog.h"

#include "PmInternal.h"

#include <QFile>
#include <QFileDialog>
#include <QUrl>

std::optional<std::string> WinFileDialog(HWND owner, const std::string& title,
                                         const std::string& startDirectory,
                                         const std::vector<std::string>& places,
                                         const std::vector<std::string>& filters) {
    if (!pm::TheAnchor())
        return std::nullopt;
    QWidget* ownerWidget = PmWidget(owner);
    QWidget* parent = ownerWidget ? ownerWidget->window() : nullptr;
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
    if (ownerWidget)
        ownerWidget->clearFocus();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (parent && parent->isVisible()) {
        parent->activateWindow();
        if (ownerWidget)
            ownerWidget->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (!accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // File names are bytes on this system; Qt hands them back in its own encoding of them.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}
