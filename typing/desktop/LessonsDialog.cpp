// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/LessonsDialog.h"

#include "desktop/QtText.h"
#include "pm/PmDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using desktop::Text;

// Row i is lesson i; WinLessonsDialog relies on this when it returns row numbers as lesson
// indexes.
QListWidget* MakeLessonList(const LessonsView& view) {
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("Lessons"));
    for (std::size_t i = 0; i < view.Lessons.size(); ++i) {
        auto* item = new QListWidgetItem(Text(view.Lessons[i]), list);
        // Without the selectable flag a row can be ticked but not highlighted, so the ticks are
        // the only choice shown.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Ticked may be shorter than Lessons; the lessons beyond its end start unticked.
        const bool ticked = i < view.Ticked.size() && view.Ticked[i];
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The starting state is set here because the toggled handler, connected after the check box
    // has its value, runs only on later changes.
    list->setEnabled(!view.Every);
    return list;
}

QGroupBox* MakeModes(const LessonsView& view, QButtonGroup& group) {
    auto* box = new QGroupBox(Text(view.ModeTitle));
    auto* column = new QVBoxLayout(box);
    for (std::size_t i = 0; i < view.Modes.size(); ++i) {
        auto* button = new QRadioButton(Text(view.Modes[i]));
        button->setChecked(static_cast<int>(i) == view.Mode);
        // The id is the index in Modes, so checkedId() gives the mode directly; ids left to Qt
        // would be negative.
        group.addButton(button, static_cast<int>(i));
        column->addWidget(button);
    }
    return box;
}

} // namespace

// Without a QApplication no widget can be made, and the caller gets the same answer as for a
// cancelled dialog. The view is only read; all changes come back in the pick.
std::optional<LessonsPick> WinLessonsDialog(HWND owner, const LessonsView& view) {
    if (!QApplication::instance())
        return std::nullopt;
    QDialog dialog(WinDialogParent(owner));
    dialog.setObjectName(QStringLiteral("WinLessonsDialog"));
    dialog.setWindowTitle(Text(view.Title));
    auto* layout = new QVBoxLayout(&dialog);

    auto* every = new QCheckBox(Text(view.EveryLesson));
    every->setObjectName(QStringLiteral("EveryLesson"));
    every->setChecked(view.Every);
    QListWidget* lessons = MakeLessonList(view);
    QObject::connect(every, &QCheckBox::toggled, lessons,
                     [lessons](bool on) { lessons->setEnabled(!on); });
    layout->addWidget(every);
    layout->addWidget(lessons, 1);

    // The group only keeps the buttons exclusive and numbered. The buttons belong to the dialog,
    // and the group, declared later, is destroyed before them.
    QButtonGroup modes;
    layout->addWidget(MakeModes(view, modes));

    auto* codePage = new QComboBox;
    codePage->setObjectName(QStringLiteral("CodePage"));
    for (const std::string& page : view.CodePages)
        codePage->addItem(Text(page));
    codePage->setCurrentIndex(view.CodePage);
    auto* form = new QFormLayout;
    form->addRow(Text(view.CodePageTitle), codePage);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (WinRunDialog(owner, dialog) != QDialog::Accepted)
        return std::nullopt;
    // If no button is checked, as when view.Mode fits none of the modes, checkedId() gives -1.
    LessonsPick pick{every->isChecked(), {}, modes.checkedId(), codePage->currentIndex()};
    // Ticks are gathered even when every lesson is chosen, since greying the list does not clear
    // them. Going by row makes the indexes ascend.
    for (int row = 0; row < lessons->count(); ++row)
        if (lessons->item(row)->checkState() == Qt::Checked)
            pick.Ticked.push_back(row);
    return pick;
}
