// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's settings in the user's own settings file, named after the program.
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "desktop/SettingsFile.h"

#include <cstdlib>

namespace {

class UserSettings : public SettingsStore {
public:
    UserSettings() : file_(ProgramName, ProgramName) {}

    std::optional<std::string> Read(const std::string& key) override { return file_.Read(key); }
    void Write(const std::string& key, const std::string& value) override {
        file_.Write(key, value);
    }

private:
    desktop::SettingsFile file_;
};

} // namespace

std::unique_ptr<SettingsStore> MakeUserSettings() {
    // Without either, Qt would take the root of the file system for the home directory.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if ((configHome == nullptr || configHome[0] != '/') && (home == nullptr || home[0] != '/'))
        return nullptr;
    return std::make_unique<UserSettings>();
}
