// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's settings through QSettings.
#include "desktop/SettingsFile.h"

#include <QSettings>

namespace desktop {

SettingsFile::SettingsFile(const std::string& organisation, const std::string& application)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(organisation),
                                            QString::fromStdString(application))) {}

SettingsFile::~SettingsFile() = default;

std::optional<std::string> SettingsFile::Read(const std::string& key) {
    const QVariant value = settings_->value(QString::fromStdString(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

// A value that did not change is not written: writing locks and replaces the whole file.
void SettingsFile::Write(const std::string& key, const std::string& value) {
    const QString name = QString::fromStdString(key);
    const QString text = QString::fromStdString(value);
    if (settings_->value(name) == text)
        return;
    settings_->setValue(name, text);
    settings_->sync();
}

} // namespace desktop
