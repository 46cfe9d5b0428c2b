// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

// A new directory of the test's own, made with mkdtemp so that no other user can have placed
// anything there first, and removed with everything in it at the end. Others may read it.
class ScratchDirectory {
public:
    explicit ScratchDirectory(
        const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~ScratchDirectory(); // gives the owner back the rights a test may have taken away first
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path dictionary() const { return path_ / "VOCARIN.DAT"; }

private:
    std::filesystem::path path_;
};
