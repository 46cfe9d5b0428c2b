// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/InstallPaths.h"

#include <filesystem>

namespace fs = std::filesystem;

// Follows the running program's link under /proc and steps from its directory to the data; a
// failed link read or a missing directory falls through to the configured path.
std::string installedDataDir() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside =
            (program.parent_path() / VOCARINP_DATA_FROM_PROGRAM).lexically_normal();
        if (fs::is_directory(beside, error)) {
            return beside.string();
        }
    }
    return VOCARINP_DATA_DIR;
}
