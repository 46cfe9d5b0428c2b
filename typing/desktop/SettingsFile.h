// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's own settings file of the desktop, by key: on Linux
// ~/.config/ORGANISATION/APPLICATION.conf, or the same under $XDG_CONFIG_HOME.
#include <memory>
#include <optional>
#include <string>

class QSettings;

namespace desktop {

class SettingsFile {
public:
    SettingsFile(const std::string& organisation, const std::string& application);
    ~SettingsFile();

    // nullopt when the key was never written.
    std::optional<std::string> Read(const std::string& key);
    // Written through at once, so a later crash does not lose it.
    void Write(const std::string& key, const std::string& value);

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace desktop
