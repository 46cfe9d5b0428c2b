// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/InstallPaths.h"

#include "app/Texts.h"

#include <filesystem>

namespace fs = std::filesystem;

// Follows the /proc/self/exe link to the program's directory and joins the relative data path to
// it, with any ".." folded away; when either step fails, the configured directory is returned
// without a check.
std::string InstalledDataDir() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside =
            (program.parent_path() / KLAVIRUN_DATA_FROM_PROGRAM).lexically_normal();
        if (fs::is_directory(beside, error))
            return beside.string();
    }
    return KLAVIRUN_DATA_DIR;
}

std::string InstalledWordList() {
    return (fs::path(InstalledDataDir()) / WordFileName).string();
}
