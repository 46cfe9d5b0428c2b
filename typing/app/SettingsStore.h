// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Values kept between runs, by key. The program reads and writes them only through this
// interface, so tests can keep them in memory.
#include <memory>
#include <optional>
#include <string>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // nullopt when the key was never written.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    // Written through at once, so a later crash does not lose it.
    virtual void Write(const std::string& key, const std::string& value) = 0;
};

// The user's own settings file on the desktop: ~/.config/klavirun/klavirun.conf, or the same
// under $XDG_CONFIG_HOME; null when the user has neither directory.
std::unique_ptr<SettingsStore> MakeUserSettings();
